-- Posts a confirmed customer note as an accounting voucher ('Save') or takes its voucher back ('Delete'),
-- inside the caller's transaction, for the session's company and user, under right 3275 and the sales
-- posting right 3138 (the ledger asks the right of code 105 again; taking back also asks the ledger's
-- delete right 457). The voucher, under code 105 with the note as a document of kind 9, has per line of the
-- note two lines: the factor's Moein (RefMoein) and, for the customer, the factor's counter Moein
-- (DRefMoein) or else the receivable Moein of a customer group the customer belongs to, with the customer's
-- detail account; an increasing factor charges the customer (customer debit, factor credit), a decreasing
-- one credits him. The branch, cost centre and project (0 for none) go on every line. 'Save' leaves the
-- note posted (3) with the voucher's reference, 'Delete' confirmed (2) without one, each under its own rule
-- switch. Result: the voucher's RecNo and AdvertNo (null after a take-back).
DROP FUNCTION IF EXISTS Sal.SP_CustomerDebtorCreditorAccounting(integer, varchar, integer, integer, integer, integer, text);
CREATE FUNCTION Sal.SP_CustomerDebtorCreditorAccounting(p_company integer, p_fiscalyear varchar, p_id integer,
                                                        p_arm integer, p_costcenter integer, p_project integer,
                                                        p_operation text)
RETURNS TABLE (RecNo integer, AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record;
    v_note record;
    v_formal record;
    v_bad text;
    v_lines jsonb;
    v_voucher record;
    v_taken record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3275);
    PERFORM Main.Fun_RequireRight(p_company, 3138);
    SELECT * INTO v_note FROM Sal.Tbl_CustomerDebtorCreditor n
     WHERE n.Company = p_company AND n.Id = p_id AND n.FiscalYear = p_fiscalyear FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اعلامیه انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_operation = 'Delete' THEN
        PERFORM Main.Fun_RequireRight(p_company, 457);
        IF v_note.StatusIndex IS DISTINCT FROM 3 OR v_note.AdvertNo IS NULL THEN
            RAISE EXCEPTION 'اعلامیه انتخابی سند حسابداری ندارد.' USING ERRCODE = 'check_violation';
        END IF;
        SELECT * INTO v_taken FROM Acc.SP_DeleteDocumentAccounting(p_company, v_actor.UserID, v_note.AdvertNo,
                                                                    p_fiscalyear, 6) t;
        -- The ledger keeps a voucher it has checked or made final (its answer 1).
        IF v_taken.DAdvertNo = 1 THEN
            RAISE EXCEPTION 'سند در وضعیت موقت قرار ندارد!' USING ERRCODE = 'check_violation';
        ELSIF v_taken.DAdvertNo IS DISTINCT FROM 7 THEN
            RAISE EXCEPTION '%', coalesce(v_taken.Message, 'سند حسابداری حذف نشد') USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Main.SP_SwitchRule('Sal.NoteTakeBackPosting', true);
        UPDATE Sal.Tbl_CustomerDebtorCreditor n SET StatusIndex = 2, AdvertNo = NULL
         WHERE n.Company = p_company AND n.Id = p_id;
        PERFORM Main.SP_SwitchRule('Sal.NoteTakeBackPosting', false);
        RETURN QUERY SELECT NULL::integer, NULL::integer;
        RETURN;
    ELSIF p_operation IS DISTINCT FROM 'Save' THEN
        RAISE EXCEPTION 'عملیات نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;

    IF v_note.StatusIndex IS DISTINCT FROM 2 THEN
        RAISE EXCEPTION 'اعلامیه انتخابی در وضعیت تایید نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_note.RefCustomer IS NULL THEN
        RAISE EXCEPTION 'مشتری اعلامیه مشخص نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT p.RecNo AS Persona, CASE WHEN p.RecNo IS NULL THEN k.RecNo END AS Firm INTO v_formal
      FROM Sal.Tbl_DefineCustomer c
      LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = c.Company AND p.RecNo = c.RefFormal
      LEFT JOIN Tbl_Acc_DefineCompany k ON k.Company = c.Company AND k.RecNo = c.RefFormal
     WHERE c.Company = p_company AND c.RecNo = v_note.RefCustomer;
    CREATE TEMP TABLE Tmp_NoteVoucher ON COMMIT DROP AS
    SELECT i.Id, b.BelongName, b.IndexBelongType, b.RefMoein AS FactorMoein,
           coalesce(b.DRefMoein, (SELECT g.RefMoein2 FROM Sal.Tbl_GroupCustomerDetail m
                                    JOIN Sal.Tbl_GroupCustomer g ON g.Company = m.Company AND g.RecNo = m.RefGroup
                                   WHERE m.Company = i.Company AND m.RefCustomer = v_note.RefCustomer
                                     AND g.RefMoein2 IS NOT NULL ORDER BY g.RecNo LIMIT 1)) AS CustomerMoein,
           i.RefValuta, i.Amount, i.CurrencyAmount, i.Des
      FROM Sal.Tbl_CustomerDebtorCreditorInfo i
      JOIN Sal.Tbl_DefineBelong b ON b.Company = i.Company AND b.RecNo = i.RefBelong
     WHERE i.Company = p_company AND i.RefId = p_id;
    SELECT t.BelongName INTO v_bad FROM Tmp_NoteVoucher t
     WHERE t.FactorMoein IS NULL OR t.CustomerMoein IS NULL OR t.IndexBelongType NOT IN (1, 2) ORDER BY t.Id LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'حساب معین عامل «%» یا طرف آن تعریف نشده است.', v_bad USING ERRCODE = 'check_violation';
    END IF;
    -- The customer's line first, then the factor's, per note line.
    -- Each value only where the line's Moein takes it (its Formal tokens: {2} person, {3} company, {4} cost
    -- centre, {5} project, {8} currency).
    SELECT jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
               'RNMoein', l.Moein,
               'RNPersona', CASE WHEN l.Side = 1 AND position('{2}' IN m.Formal) > 0 THEN v_formal.Persona END,
               'RNCompany', CASE WHEN l.Side = 1 AND position('{3}' IN m.Formal) > 0 THEN v_formal.Firm END,
               'RNCostcenter', CASE WHEN position('{4}' IN m.Formal) > 0 THEN nullif(p_costcenter, 0) END,
               'RNProject', CASE WHEN position('{5}' IN m.Formal) > 0 THEN nullif(p_project, 0) END,
               'RNValuta', CASE WHEN position('{8}' IN m.Formal) > 0 THEN l.RefValuta END,
               'Debtor', CASE WHEN l.Charge THEN l.Amount ELSE 0 END,
               'Creditor', CASE WHEN l.Charge THEN 0 ELSE l.Amount END,
               'VDebtor', CASE WHEN position('{8}' IN m.Formal) > 0 THEN CASE WHEN l.Charge THEN l.Currency ELSE 0 END END,
               'VCreditor', CASE WHEN position('{8}' IN m.Formal) > 0 THEN CASE WHEN l.Charge THEN 0 ELSE l.Currency END END,
               'Des', l.Des)) ORDER BY l.Id, l.Side) INTO v_lines
      FROM (SELECT t.Id, s.Side, CASE WHEN s.Side = 1 THEN t.CustomerMoein ELSE t.FactorMoein END AS Moein,
                   -- The customer's side is debited by an increasing factor, the factor's by a decreasing one.
                   (s.Side = 1) = (t.IndexBelongType = 1) AS Charge, abs(t.Amount) AS Amount,
                   abs(t.CurrencyAmount) AS Currency, t.RefValuta,
                   left(concat_ws(' - ', 'اعلامیه بدهکار بستانکار مشتری ' || p_id, t.BelongName,
                                  nullif(btrim(t.Des), '')), 500) AS Des
              FROM Tmp_NoteVoucher t CROSS JOIN (VALUES (1), (2)) AS s(Side)) l
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = l.Moein;
    DROP TABLE Tmp_NoteVoucher;
    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        p_company, p_fiscalyear, v_note.Date, v_actor.UserID, 105, 0, 1, coalesce(p_arm, 0),
        'اعلامیه بدهکار/بستانکار مشتری شماره ' || p_id, 0,
        jsonb_build_array(jsonb_build_object('RecNo', p_id, 'Kind', 9)), v_lines) v;
    PERFORM Main.SP_SwitchRule('Sal.NotePosting', true);
    UPDATE Sal.Tbl_CustomerDebtorCreditor n SET StatusIndex = 3, AdvertNo = v_voucher.AdvertNo
     WHERE n.Company = p_company AND n.Id = p_id;
    PERFORM Main.SP_SwitchRule('Sal.NotePosting', false);
    RETURN QUERY SELECT v_voucher.RecNo, v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomerDebtorCreditorAccounting(integer, varchar, integer, integer, integer, integer, text)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomerDebtorCreditorAccounting(integer, varchar, integer, integer, integer, integer, text)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomerDebtorCreditorAccounting IS
    'Posts a confirmed customer note as a voucher (code 105, document kind 9) or takes it back (rights 3275, 3138; 457 to take back), moving the note to 3 or back to 2. Called by TForm_Sal_CustomerDebtorCreditor.';
