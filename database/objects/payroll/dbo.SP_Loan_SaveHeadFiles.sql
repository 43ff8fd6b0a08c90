-- Saves a bank statement, in the caller's transaction, for the session's user and company: a new one
-- (p_id 0, right 14070) takes its key from its own insert; an existing one (14071) takes the new date. The
-- user's unattached rows, and only the user's, become the statement's (unconfirmed), its rows are numbered
-- 1..n in their order, and its total is the sum of its amounts (loans kind 0 the loan amounts, kinds 1 and 2
-- the instalment amounts, insurance the premiums). The date must be a date of one of the company's fiscal
-- years, for insurance the fiscal year's own. p_version: the version of the stored statement
-- ('loan.bankfile') its window read; one changed since, its rows included, is refused (SQLSTATE TV001).
-- Returns the statement's key.
DROP FUNCTION IF EXISTS dbo.SP_Loan_SaveHeadFiles(integer, integer, varchar, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Loan_SaveHeadFiles(p_company integer, p_id integer, p_date varchar, p_kind integer,
                                                     p_domain integer, p_version bigint DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_PostingActor(p_company);
    v_id integer := coalesce(p_id, 0);
    v_year integer;
BEGIN
    IF coalesce(p_date, '') !~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' THEN
        RAISE EXCEPTION 'تاريخ نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.RecNo INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_actor.Company AND p_date BETWEEN y.StartFiscalYear AND y.EndFiscalYear
     ORDER BY y.StartFiscalYear DESC LIMIT 1;
    IF v_year IS NULL AND p_domain = 2 THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_id = 0 THEN
        INSERT INTO Tbl_Loan_HeadFiles (Company, DocumentDate, RecNoFiscalYear, IssuantID, IndexState, IndexType)
        VALUES (v_actor.Company, p_date, v_year, v_actor.UserID, p_kind, p_domain)
        RETURNING Id INTO v_id;
    ELSE
        PERFORM Main.SP_CheckRecordVersion('loan.bankfile', v_actor.Company, ARRAY[v_id::text], p_version);
        UPDATE Tbl_Loan_HeadFiles h SET DocumentDate = p_date, RecNoFiscalYear = coalesce(v_year, h.RecNoFiscalYear)
         WHERE h.Company = v_actor.Company AND h.Id = v_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'صورتحساب یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', true);
    UPDATE Tbl_Loan_DetailFiles d SET Id_Head = v_id, TempUserId = NULL
     WHERE d.Company = v_actor.Company AND d.TempUserId = v_actor.UserID AND d.Id_Head IS NULL;
    UPDATE Tbl_Loan_DetailFiles d SET Row = n.Row
      FROM (SELECT x.Id, row_number() OVER (ORDER BY x.Row, x.Id) AS Row FROM Tbl_Loan_DetailFiles x
             WHERE x.Company = v_actor.Company AND x.Id_Head = v_id) n
     WHERE d.Company = v_actor.Company AND d.Id = n.Id AND d.Row IS DISTINCT FROM n.Row;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_detailfiles', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_headfiles', true);
    UPDATE Tbl_Loan_HeadFiles h
       SET SumAmount = coalesce((SELECT sum(CASE WHEN h.IndexType = 2 THEN d.Amount_Insurance
                                                 WHEN h.IndexState = 0 THEN d.Amount_Loan ELSE d.PaymentAmount_Loan END)
                                   FROM Tbl_Loan_DetailFiles d WHERE d.Company = h.Company AND d.Id_Head = h.Id), 0)
     WHERE h.Company = v_actor.Company AND h.Id = v_id;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_headfiles', false);
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Loan_SaveHeadFiles(integer, integer, varchar, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Loan_SaveHeadFiles(integer, integer, varchar, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Loan_SaveHeadFiles IS
    'Saves a bank statement with the user''s own unattached rows, its key from its insert. Called by the statement windows.';
