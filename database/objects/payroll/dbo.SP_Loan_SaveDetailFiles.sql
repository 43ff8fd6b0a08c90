-- Saves the rows of a bank statement as its window edited them, in the caller's transaction, for the
-- session's user and company (right 14070 or 14071): p_rows are the grid's rows as objects of their
-- columns, each named row (its Id) changed or, with Deleted true, deleted, each row without an Id added as
-- the user's unattached row (the statement's save attaches it). The rows named must be the user's own
-- unattached ones (p_head 0) or the statement's (p_head) and not confirmed. Each row's cells are read as the
-- workbook's of the domain and kind (dbo.Fun_Loan_BankFileRow), every one a bound value; the refused rows
-- are returned with their row number and reason, the others written. p_version: the version of the stored
-- statement p_head ('loan.bankfile') its window read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Loan_SaveDetailFiles(integer, integer, integer, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Loan_SaveDetailFiles(p_company integer, p_domain integer, p_kind integer,
                                                       p_head integer, p_rows jsonb, p_version bigint DEFAULT NULL)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_head integer := coalesce(p_head, 0);
    r jsonb;
    c jsonb;
    v_id integer;
    v_old Tbl_Loan_DetailFiles%ROWTYPE;
    v_row Tbl_Loan_DetailFiles%ROWTYPE;
    v_parsed record;
    v_number integer := 0;
BEGIN
    PERFORM dbo.Fun_Loan_BankFileEntry(p_domain, p_kind);
    IF v_head <> 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_HeadFiles h WHERE h.Company = v_actor.Company
                                      AND h.Id = v_head AND h.IndexType = p_domain AND h.IndexState = p_kind) THEN
        RAISE EXCEPTION 'صورتحساب یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_head <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('loan.bankfile', v_actor.Company, ARRAY[v_head::text], p_version);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', true);
    FOR r IN SELECT (SELECT jsonb_object_agg(lower(x.key), x.value) FROM jsonb_each(e) x)
               FROM jsonb_array_elements(coalesce(p_rows, '[]')) e LOOP
        v_number := v_number + 1;
        SheetRow := coalesce(nullif(r ->> 'row', '')::integer, v_number);
        ErrorText := NULL;
        v_id := nullif(r ->> 'id', '')::integer;
        v_old := NULL;
        IF v_id IS NOT NULL THEN
            SELECT d.* INTO v_old FROM Tbl_Loan_DetailFiles d
             WHERE d.Company = v_actor.Company AND d.Id = v_id
               AND CASE WHEN v_head = 0 THEN d.Id_Head IS NULL AND d.TempUserId = v_actor.UserID
                        ELSE d.Id_Head = v_head END
               FOR UPDATE;
            IF NOT FOUND THEN
                ErrorText := 'این ردیف در دست کاربر دیگری است.';
            ELSIF coalesce(v_old.Id_Payment, 0) <> 0 THEN
                ErrorText := 'اسناد ابتدا باید از تایید برگردن بعد حذف شوند';
            END IF;
            IF ErrorText IS NOT NULL THEN
                RETURN NEXT;
                CONTINUE;
            END IF;
        END IF;
        IF coalesce((r ->> 'deleted')::boolean, false) THEN
            IF v_id IS NOT NULL THEN
                DELETE FROM Tbl_Loan_DetailFiles d WHERE d.Company = v_actor.Company AND d.Id = v_id;
            END IF;
            CONTINUE;
        END IF;
        c := CASE WHEN p_domain = 2 THEN
                      jsonb_build_object('A', r -> 'requestno', 'B', r -> 'requesttype_index', 'C', r -> 'personelcode',
                                         'D', r -> 'id_insurance', 'E', r -> 'amount_insurance',
                                         'F', r -> 'startdate_insurance', 'G', r -> 'enddate_insurance',
                                         'H', r -> 'firehomeins_index', 'I', r -> 'homekindindex', 'J', r -> 'homeprice',
                                         'K', r -> 'area', 'L', r -> 'age', 'M', r -> 'unitcount',
                                         'N', r -> 'homeaddress', 'O', r -> 'postalcode', 'P', r -> 'isinmortgages',
                                         'Q', r -> 'des')
                  WHEN p_kind = 0 THEN
                      jsonb_build_object('A', r -> 'requestno', 'B', r -> 'personelcode', 'C', r -> 'nationalcode',
                                         'D', r -> 'id_loan', 'E', r -> 'requestdate_loan', 'F', r -> 'confirmdate_loan',
                                         'G', r -> 'paystartdate_loan', 'H', r -> 'amount_loan',
                                         'I', r -> 'paymentnumber_loan', 'J', r -> 'paymentamount_loan', 'K', r -> 'des')
                  ELSE jsonb_build_object('A', r -> 'requestno', 'B', r -> 'personelcode', 'C', r -> 'nationalcode',
                                          'D', r -> 'id_loan', 'E', r -> 'confirmdate_loan',
                                          'F', r -> 'paymentamount_loan', 'G', r -> 'des') END;
        -- Null cells as empty texts, others as the texts they show.
        SELECT jsonb_object_agg(x.key, CASE WHEN jsonb_typeof(x.value) = 'null' THEN to_jsonb(''::text)
                                            ELSE to_jsonb(x.value #>> '{}') END)
          INTO c FROM jsonb_each(c) x;
        v_row := NULL;
        SELECT * INTO v_parsed FROM dbo.Fun_Loan_BankFileRow(v_actor.Company, p_domain, p_kind, c, v_row);
        ErrorText := v_parsed.p_error;
        IF ErrorText IS NOT NULL THEN
            RETURN NEXT;
            CONTINUE;
        END IF;
        v_row := v_parsed.p_row;
        IF v_id IS NULL THEN
            v_row.Id := nextval(pg_get_serial_sequence('dbo.tbl_loan_detailfiles', 'id'));
            v_row.Company := v_actor.Company;
            v_row.TempUserId := v_actor.UserID;
            v_row.Row := SheetRow;
            INSERT INTO Tbl_Loan_DetailFiles SELECT (v_row).*;
        ELSE
            UPDATE Tbl_Loan_DetailFiles d
               SET RequestNo = v_row.RequestNo, RecNoPersona = v_row.RecNoPersona, PersonelCode = v_row.PersonelCode,
                   NationalCode = v_row.NationalCode, Id_Loan = v_row.Id_Loan, RequestDate_Loan = v_row.RequestDate_Loan,
                   ConfirmDate_Loan = v_row.ConfirmDate_Loan, PayStartDate_Loan = v_row.PayStartDate_Loan,
                   Amount_Loan = v_row.Amount_Loan, PaymentNumber_Loan = v_row.PaymentNumber_Loan,
                   PaymentAmount_Loan = v_row.PaymentAmount_Loan, RequestType_Index = v_row.RequestType_Index,
                   Id_Insurance = v_row.Id_Insurance, Amount_Insurance = v_row.Amount_Insurance,
                   StartDate_Insurance = v_row.StartDate_Insurance, EndDate_Insurance = v_row.EndDate_Insurance,
                   FireHomeIns_Index = v_row.FireHomeIns_Index, HomeKindIndex = v_row.HomeKindIndex,
                   HomePrice = v_row.HomePrice, Area = v_row.Area, Age = v_row.Age, UnitCount = v_row.UnitCount,
                   HomeAddress = v_row.HomeAddress, PostalCode = v_row.PostalCode, IsInMortgages = v_row.IsInMortgages,
                   Des = v_row.Des
             WHERE d.Company = v_actor.Company AND d.Id = v_id;
        END IF;
    END LOOP;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_SaveDetailFiles(integer, integer, integer, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_SaveDetailFiles(integer, integer, integer, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_SaveDetailFiles IS
    'Saves a bank statement''s edited rows (bound cells), the user''s own or the statement''s unconfirmed ones, returning the refused ones. Called by the statement windows.';
