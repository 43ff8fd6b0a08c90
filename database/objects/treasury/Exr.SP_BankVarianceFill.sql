-- Fills the user's work area for the reconciliation p_recno (0 for a new one) of a bank account up to the
-- date of one of its statements: the bank side is the lines of the account's opening statement and of its
-- statements dated before the date or chosen, up to the date; the book side the account's book items up to
-- the date; in both, items another reconciliation has paired are left out. Every item starts open. What
-- the area held before (pairings on screen included) is dropped; a stored reconciliation's version is read
-- first and kept with the area, which its save checks. Returns the number of items.
CREATE OR REPLACE FUNCTION Exr.SP_BankVarianceFill(p_company integer, p_recno integer, p_account integer,
                                                   p_invoice integer, p_date varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_VarianceWorker(p_company, coalesce(p_recno, 0));
    v_statement Tbl_Exr_HeadInvoice%ROWTYPE;
    v_count integer;
    v_version bigint := CASE WHEN coalesce(p_recno, 0) > 0
                             THEN Main.Fun_RecordVersion('exr.variance', p_company, ARRAY[p_recno::text]) END;
BEGIN
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, p_account) THEN
        RAISE EXCEPTION 'حساب بانکی را مشخص کنید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(p_recno, 0) > 0 AND NOT EXISTS (
           SELECT 1 FROM Tbl_Exr_HeadVariance v
            WHERE v.Company = p_company AND v.RecNo = p_recno AND v.RNAccountBank = p_account) THEN
        RAISE EXCEPTION 'مغایرت مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT * INTO v_statement FROM Tbl_Exr_HeadInvoice i
     WHERE i.Company = p_company AND i.RecNo = p_invoice AND i.RNAccountBank = p_account AND i.IndexState IN (1, 2);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'صورت حساب نامعتبر است' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance v
                WHERE v.Company = p_company AND v.RNInvoice = p_invoice AND v.RecNo <> coalesce(p_recno, 0)) THEN
        RAISE EXCEPTION 'صورتحساب انتخابی در مغایرت دیگری استفاده شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF v_statement.DocumentDate IS DISTINCT FROM p_date THEN
        RAISE EXCEPTION 'تاریخ صورتحساب بانک  با تاریخ مغایرت گیری باید برابر باشد' USING ERRCODE = 'check_violation';
    END IF;

    DELETE FROM Exr.Tbl_VarianceWork w WHERE w.Company = p_company AND w.UserID = v_user;
    INSERT INTO Exr.Tbl_VarianceWork (Company, UserID, RecNo, RNAccountBank, RNInvoice, DocumentDate, Version)
    VALUES (p_company, v_user, coalesce(p_recno, 0), p_account, p_invoice, p_date, v_version);

    INSERT INTO Exr.Tbl_VarianceWorkItem (Company, UserID, AdvertRow, Serial, Date, RDebtor, RCreditor, Des,
                                          RNInvoice, RwInvoice, IndexDocument)
    SELECT p_company, v_user, 0, l.DocumentNo, l.DocumentDate, l.Debtor, l.Creditor, l.Des, l.RefRecNo, l.Row, 302
      FROM Tbl_Exr_DetailInvoice l
      JOIN Tbl_Exr_HeadInvoice i ON i.Company = l.Company AND i.RecNo = l.RefRecNo
     WHERE l.Company = p_company AND i.RNAccountBank = p_account AND l.DocumentDate <= p_date
       AND (i.IndexState = 1 OR (i.IndexState = 2 AND (i.DocumentDate < p_date OR i.RecNo = p_invoice)))
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailVariance v
                        WHERE v.Company = p_company AND v.IndexState = 0 AND v.Relation <> 0
                          AND v.RefRecNo <> coalesce(p_recno, 0) AND v.RNInvoice = l.RefRecNo AND v.RwInvoice = l.Row)
     ORDER BY l.DocumentDate, i.DocumentDate, l.RefRecNo, l.Row;

    INSERT INTO Exr.Tbl_VarianceWorkItem (Company, UserID, AdvertRow, Serial, CodeMoein, Date, RDebtor, RCreditor,
                                          Des, RNInvoice, RwInvoice, IndexDocument)
    SELECT p_company, v_user, 1, b.Serial, b.DocumentNo::text, b.DocumentDate, b.Debtor, b.Creditor, b.Des, b.RecNo,
           b.ItemRow, b.IndexDocument
      FROM dbo.Fun_Exr_BankBookItems(p_company, p_account, p_date) b
     WHERE (b.Debtor <> 0 OR b.Creditor <> 0)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailVariance v
                        WHERE v.Company = p_company AND v.IndexState = 1 AND v.Relation <> 0
                          AND v.RefRecNo <> coalesce(p_recno, 0) AND v.RNInvoice = b.RecNo AND v.RwInvoice = b.ItemRow
                          AND v.IndexDocument = b.IndexDocument)
     ORDER BY b.DocumentDate, b.RecNo, b.ItemRow;

    SELECT count(*) INTO v_count FROM Exr.Tbl_VarianceWorkItem t WHERE t.Company = p_company AND t.UserID = v_user;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_BankVarianceFill(integer, integer, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_BankVarianceFill(integer, integer, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_BankVarianceFill IS
    'Lists the open bank and book items of a reconciliation in the user''s work area. Called by TForm_Exr_BankVariance.';
