-- Loads a bank statement workbook's rows as the session user's unattached statement rows, in the caller's
-- transaction (p_company the session's; right 14070 or 14071). p_rows are objects with Row, the sheet row,
-- and the cells A to Q as texts in the layout of the domain and kind (dbo.Fun_Loan_BankFileRow), every one a
-- value, never SQL. The user's earlier unattached rows go first, so loading twice leaves the second
-- workbook's. A row whose member, kind, dates or numbers do not read is returned with its reason and not
-- stored.
CREATE OR REPLACE FUNCTION dbo.SP_Loan_InsertBankFile(p_company integer, p_domain integer, p_kind integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    r jsonb;
    v_parsed record;
    v_row Tbl_Loan_DetailFiles%ROWTYPE;
BEGIN
    PERFORM dbo.Fun_Loan_BankFileEntry(p_domain, p_kind);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', true);
    DELETE FROM Tbl_Loan_DetailFiles d
     WHERE d.Company = v_actor.Company AND d.TempUserId = v_actor.UserID AND d.Id_Head IS NULL;
    FOR r IN SELECT e FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        SheetRow := (r ->> 'Row')::integer;
        ErrorText := NULL;
        v_row := NULL;
        v_row.Company := v_actor.Company;
        v_row.TempUserId := v_actor.UserID;
        v_row.Row := SheetRow;
        SELECT * INTO v_parsed FROM dbo.Fun_Loan_BankFileRow(v_actor.Company, p_domain, p_kind, r, v_row);
        ErrorText := v_parsed.p_error;
        IF ErrorText IS NULL THEN
            v_row := v_parsed.p_row;
            v_row.Id := nextval(pg_get_serial_sequence('dbo.tbl_loan_detailfiles', 'id'));
            INSERT INTO Tbl_Loan_DetailFiles SELECT (v_row).*;
        END IF;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
        END IF;
    END LOOP;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_InsertBankFile(integer, integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_InsertBankFile(integer, integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_InsertBankFile IS
    'Loads a bank statement workbook''s rows (bound cells) as the user''s unattached rows, returning the refused ones. Called by the statement windows.';
