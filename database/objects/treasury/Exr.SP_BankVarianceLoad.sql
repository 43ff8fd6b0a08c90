-- Puts a saved reconciliation into the user's work area, its items with their pairings as saved (the
-- amounts as their documents hold them now), with the reconciliation's version read first, which its save
-- checks; p_recno 0 empties the area.
CREATE OR REPLACE FUNCTION Exr.SP_BankVarianceLoad(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    v_head Tbl_Exr_HeadVariance%ROWTYPE;
    v_version bigint := Main.Fun_RecordVersion('exr.variance', p_company, ARRAY[p_recno::text]);
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Exr.Tbl_VarianceWork'), p_company * 100000 + v_user);
    DELETE FROM Exr.Tbl_VarianceWork w WHERE w.Company = p_company AND w.UserID = v_user;
    IF coalesce(p_recno, 0) = 0 THEN
        RETURN;
    END IF;
    SELECT * INTO v_head FROM Tbl_Exr_HeadVariance v WHERE v.Company = p_company AND v.RecNo = p_recno;
    IF NOT FOUND OR (v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_head.RNAccountBank)) THEN
        RAISE EXCEPTION 'مغایرت مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO Exr.Tbl_VarianceWork (Company, UserID, RecNo, RNAccountBank, RNInvoice, DocumentDate, Version)
    VALUES (p_company, v_user, p_recno, v_head.RNAccountBank, v_head.RNInvoice, v_head.DocumentDate, v_version);
    INSERT INTO Exr.Tbl_VarianceWorkItem (Company, UserID, AdvertRow, DRecNo, Relation, Serial, Date, RDebtor,
                                          RCreditor, Des, RNInvoice, RwInvoice, IndexDocument)
    SELECT p_company, v_user, 0, v.DRecNo, v.Relation, l.DocumentNo, l.DocumentDate, l.Debtor, l.Creditor, l.Des,
           v.RNInvoice, v.RwInvoice, 302
      FROM Tbl_Exr_DetailVariance v
      JOIN Tbl_Exr_DetailInvoice l ON l.Company = v.Company AND l.RefRecNo = v.RNInvoice AND l.Row = v.RwInvoice
     WHERE v.Company = p_company AND v.RefRecNo = p_recno AND v.IndexState = 0
     ORDER BY v.Row;
    INSERT INTO Exr.Tbl_VarianceWorkItem (Company, UserID, AdvertRow, DRecNo, Relation, Serial, CodeMoein, Date,
                                          RDebtor, RCreditor, Des, RNInvoice, RwInvoice, IndexDocument)
    SELECT p_company, v_user, 1, v.DRecNo, v.Relation, b.Serial, b.DocumentNo::text, b.DocumentDate, b.Debtor,
           b.Creditor, b.Des, v.RNInvoice, v.RwInvoice, v.IndexDocument
      FROM Tbl_Exr_DetailVariance v
      JOIN dbo.Fun_Exr_BankBookItems(p_company, v_head.RNAccountBank, v_head.DocumentDate) b
        ON b.RecNo = v.RNInvoice AND b.ItemRow = v.RwInvoice AND b.IndexDocument = v.IndexDocument
     WHERE v.Company = p_company AND v.RefRecNo = p_recno AND v.IndexState = 1 AND (b.Debtor <> 0 OR b.Creditor <> 0)
     ORDER BY v.Row;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_BankVarianceLoad(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_BankVarianceLoad(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_BankVarianceLoad IS
    'Puts a saved reconciliation into the user''s work area. Called by TForm_Exr_BankVariance.';
