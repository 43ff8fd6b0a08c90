-- Saves the session user's scratch rows as the articles of a treasury document, in the caller's
-- transaction, and sets the document's state: 2 (a note, saved as it is) or 3 (temporary: the articles must
-- be complete and balanced). Changed articles are updated, new ones (DRecNo 0) get keys, those no longer
-- among the rows go; an automatic article keeps the line and operation it stems from, and a system article
-- (automatic, operation below 500) neither goes nor changes its amounts, and its account changes only to
-- another of its operation's; no automatic article changes its currency or rate. Every account and reference
-- must be the company's. Needs the kind's edit right; refused when the document is posted or another session
-- holds its edit mark.
DROP FUNCTION IF EXISTS Exr.SP_SaveAccounting(integer, integer, integer);
CREATE FUNCTION Exr.SP_SaveAccounting(p_company integer, p_recno integer, p_state integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_LockForArticles(p_company, p_recno);
    v_count integer;
    v_key integer;
    v_debit numeric;
    v_credit numeric;
    v_fault text;
BEGIN
    IF p_state NOT IN (2, 3) THEN
        RAISE EXCEPTION 'وضعیت سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Entries;
    CREATE TEMP TABLE Tmp_Exr_Entries ON COMMIT DROP AS
    SELECT t.*, row_number() OVER (ORDER BY t.Row, t.AutoNumber)::integer AS NewRow
      FROM Tbl_Exr_TempDetailAccounting t WHERE t.Company = p_company AND t.UserID = v_user;

    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t
                WHERE t.DRecNo > 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a
                                                    WHERE a.Company = p_company AND a.DRecNo = t.DRecNo
                                                      AND a.RefRecNo = p_recno)) THEN
        RAISE EXCEPTION 'ردیف سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a
                WHERE a.Company = p_company AND a.RefRecNo = p_recno AND a.RefDRecNo > 0
                  AND coalesce(a.Id_OperationConsts, 0) < 500
                  AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t WHERE t.DRecNo = a.DRecNo)) THEN
        RAISE EXCEPTION 'سند انتخابی جزء اسناد سیستمی می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- The amounts of a system article are the ones the document gave it; the editor shows currency amounts
    -- only for an account that takes a currency, so there an emptied one is no change.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t
                 JOIN Tbl_Exr_DetailAccounting a ON a.Company = p_company AND a.DRecNo = t.DRecNo
                 LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = t.RNMoein
                WHERE a.RefDRecNo > 0 AND coalesce(a.Id_OperationConsts, 0) < 500
                  AND (coalesce(t.Debtor, 0) <> a.Debtor OR coalesce(t.Creditor, 0) <> a.Creditor
                       OR (coalesce(t.VDebtor, 0) <> a.VDebtor
                           AND (coalesce(t.VDebtor, 0) <> 0 OR coalesce(m.Formal, '') LIKE '%{8}%'))
                       OR (coalesce(t.VCreditor, 0) <> a.VCreditor
                           AND (coalesce(t.VCreditor, 0) <> 0 OR coalesce(m.Formal, '') LIKE '%{8}%')))) THEN
        RAISE EXCEPTION 'مبلغ آرتیکل های سیستمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    -- An automatic article keeps the currency and rate of its line.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t
                 JOIN Tbl_Exr_DetailAccounting a ON a.Company = p_company AND a.DRecNo = t.DRecNo
                WHERE a.RefDRecNo > 0
                  AND (t.RNValuta IS DISTINCT FROM a.RNValuta OR coalesce(t.CurEqualRate, 0) <> a.CurEqualRate)) THEN
        RAISE EXCEPTION 'ارز و نرخ ارز آرتیکل های سیستمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    -- A system article's account may become only another active account of its operation in the same
    -- currency kind, the choice the editor offers.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t
                 JOIN Tbl_Exr_DetailAccounting a ON a.Company = p_company AND a.DRecNo = t.DRecNo
                WHERE a.RefDRecNo > 0 AND coalesce(a.Id_OperationConsts, 0) < 500
                  AND t.RNMoein IS DISTINCT FROM a.RNMoein
                  AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DefineOperation n
                                    JOIN Tbl_Exr_DefineOperation o
                                      ON o.Company = n.Company AND o.Id_OperationConsts = n.Id_OperationConsts
                                     AND o.IsValuta = n.IsValuta AND o.RNMoein = a.RNMoein
                                   WHERE n.Company = p_company AND n.Id_OperationConsts = a.Id_OperationConsts
                                     AND n.RNMoein = t.RNMoein AND n.Active = 1)) THEN
        RAISE EXCEPTION 'معین انتخابی جزء معین های این عملیات نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t
                WHERE coalesce(t.Debtor, 0) < 0 OR coalesce(t.Creditor, 0) < 0) THEN
        RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'check_violation';
    END IF;
    -- References only to the company's own accounts, detail accounts, cost centres, projects, currencies
    -- and branches.
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t
                WHERE (t.RNMoein IS NOT NULL
                       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m
                                        WHERE m.Company = p_company AND m.RecNo = t.RNMoein))
                   OR EXISTS (SELECT 1 FROM unnest(ARRAY[t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility,
                                                         t.RNAccountBank, t.RNCash, t.RNCellar, t.RNAsset,
                                                         t.RNSaleGroupObject, t.RNSaleGroupCustomer, t.RNCostcenter,
                                                         t.RNProject, t.RNValuta]) r(RecNo)
                               WHERE r.RecNo IS NOT NULL
                                 AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal l
                                                  WHERE l.Company = p_company AND l.RecNo = r.RecNo))
                   OR (t.RNArm IS NOT NULL
                       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm b
                                        WHERE b.Company = p_company AND b.RecNo = t.RNArm))) THEN
        RAISE EXCEPTION 'کد حساب نامعتبر است' USING ERRCODE = 'foreign_key_violation';
    END IF;

    -- Where the cash side of a line is booked decides whether it reaches the box: the document moves again.
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Movements;
    CREATE TEMP TABLE Tmp_Exr_Movements ON COMMIT DROP AS
    SELECT m.IsBank, m.RefAccount, m.RefValuta, -m.Amount AS Amount
      FROM Exr.Fun_DocumentMovements(p_company, p_recno) m;

    DELETE FROM Tbl_Exr_DetailAccounting a
     WHERE a.Company = p_company AND a.RefRecNo = p_recno
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Entries t WHERE t.DRecNo = a.DRecNo);
    UPDATE Tbl_Exr_DetailAccounting a
       SET (Row, RNMoein, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCash, RNCellar, RNAsset,
            RNSaleGroupObject, RNSaleGroupCustomer, DRNGroupFormal, RNCostcenter, DRNGroupCostFormal, RNProject,
            DRNGroupProjectFormal, RNValuta, Debtor, Creditor, VDebtor, VCreditor, CurEqualRate, Des, Date, Serial,
            RNArm)
         = (t.NewRow, t.RNMoein, t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank, t.RNCash,
            t.RNCellar, t.RNAsset, t.RNSaleGroupObject, t.RNSaleGroupCustomer, t.DRNGroupFormal, t.RNCostcenter,
            t.DRNGroupCostFormal, t.RNProject, t.DRNGroupProjectFormal, t.RNValuta, coalesce(t.Debtor, 0),
            coalesce(t.Creditor, 0), coalesce(t.VDebtor, 0), coalesce(t.VCreditor, 0), coalesce(t.CurEqualRate, 0),
            t.Des, t.Date, t.Serial, t.RNArm)
      FROM pg_temp.Tmp_Exr_Entries t
     WHERE a.Company = p_company AND a.DRecNo = t.DRecNo AND t.DRecNo > 0;
    SELECT count(*) INTO v_count FROM pg_temp.Tmp_Exr_Entries t WHERE coalesce(t.DRecNo, 0) <= 0;
    IF v_count > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DetailAccounting', v_count);
        INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, RefDRecNo, Row, RNMoein, RNOther, RNPersona,
                                              RNCompany, RNCredibility, RNAccountBank, RNCash, RNCellar, RNAsset,
                                              RNSaleGroupObject, RNSaleGroupCustomer, DRNGroupFormal, RNCostcenter,
                                              DRNGroupCostFormal, RNProject, DRNGroupProjectFormal, RNValuta, Debtor,
                                              Creditor, VDebtor, VCreditor, CurEqualRate, Des, Date, Serial, RNArm)
        SELECT p_company, v_key - 1 + row_number() OVER (ORDER BY t.NewRow), p_recno, NULL, t.NewRow, t.RNMoein,
               t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank, t.RNCash, t.RNCellar, t.RNAsset,
               t.RNSaleGroupObject, t.RNSaleGroupCustomer, t.DRNGroupFormal, t.RNCostcenter, t.DRNGroupCostFormal,
               t.RNProject, t.DRNGroupProjectFormal, t.RNValuta, coalesce(t.Debtor, 0), coalesce(t.Creditor, 0),
               coalesce(t.VDebtor, 0), coalesce(t.VCreditor, 0), coalesce(t.CurEqualRate, 0), t.Des, t.Date,
               t.Serial, t.RNArm
          FROM pg_temp.Tmp_Exr_Entries t WHERE coalesce(t.DRecNo, 0) <= 0;
    END IF;

    IF p_state = 3 THEN
        SELECT coalesce(sum(a.Debtor), 0), coalesce(sum(a.Creditor), 0) INTO v_debit, v_credit
          FROM Tbl_Exr_DetailAccounting a WHERE a.Company = p_company AND a.RefRecNo = p_recno;
        IF v_debit <> v_credit OR v_debit = 0 THEN
            RAISE EXCEPTION 'سند برای موقت شدن تراز نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        v_fault := Exr.Fun_ArticleFault(p_company, p_recno);
        IF v_fault <> '' OR EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a
                                     WHERE a.Company = p_company AND a.RefRecNo = p_recno
                                       AND ((a.Debtor = 0) = (a.Creditor = 0) OR btrim(coalesce(a.Des, '')) = '')) THEN
            RAISE EXCEPTION '%', 'خطای ثبت سند حسابداری: ' || coalesce(nullif(v_fault, ''), 'آرتیکل ناقص است')
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    INSERT INTO pg_temp.Tmp_Exr_Movements SELECT m.* FROM Exr.Fun_DocumentMovements(p_company, p_recno) m;
    PERFORM Exr.SP_ApplyMovements(p_company);
    UPDATE Tbl_Exr_HeadDocument d SET IndexState = p_state WHERE d.Company = p_company AND d.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveAccounting(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveAccounting(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveAccounting IS
    'Saves the article editor''s scratch rows as a treasury document''s articles and sets its state; the contract is in the file''s head. Called by TForm_Exr_Accounting.';
