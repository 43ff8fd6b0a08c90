-- The balance decomposition of one account of the review: adds the account's lines over the period to
-- the user's rows of Tbl_Acc_TempDecomposition (a line already there is kept once). The arguments are
-- those of dbo.SP_Acc_AccountCircuit without the opening row, and the lines are the ones the turnover
-- shows under them; the turnover's own rows are used on the way and left empty. Returns the rows added.
DROP FUNCTION IF EXISTS dbo.SP_Acc_Decomposition(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[], boolean, boolean,
    boolean, integer[], integer[], integer[], integer[], boolean, varchar);
DROP FUNCTION IF EXISTS dbo.SP_Acc_Decomposition(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[], boolean, boolean,
    boolean, integer[], integer[], integer[], integer[], boolean, varchar, varchar, varchar, varchar, varchar);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_Decomposition(
    p_company integer,
    p_level text,
    p_by_date boolean,
    p_start_date varchar DEFAULT NULL,
    p_end_date varchar DEFAULT NULL,
    p_end_year varchar DEFAULT NULL,
    p_start_no integer DEFAULT NULL,
    p_end_no integer DEFAULT NULL,
    p_groups integer[] DEFAULT NULL,
    p_totals integer[] DEFAULT NULL,
    p_moeins integer[] DEFAULT NULL,
    p_formals integer[] DEFAULT NULL,
    p_cost_centres integer[] DEFAULT NULL,
    p_projects integer[] DEFAULT NULL,
    p_valutas integer[] DEFAULT NULL,
    p_arms integer[] DEFAULT NULL,
    p_no_zero boolean DEFAULT false,
    p_openings boolean DEFAULT false,
    p_closings boolean DEFAULT false,
    p_close_account boolean DEFAULT false,
    p_balance_sheet boolean DEFAULT true,
    p_profit_loss boolean DEFAULT true,
    p_off_balance boolean DEFAULT true,
    p_group_formals integer[] DEFAULT NULL,
    p_group_cost_formals integer[] DEFAULT NULL,
    p_group_projects integer[] DEFAULT NULL,
    p_budget boolean DEFAULT false,
    p_budget_all boolean DEFAULT false,
    p_payroll boolean DEFAULT false,
    p_states integer[] DEFAULT NULL,
    p_species integer[] DEFAULT NULL,
    p_issuers integer[] DEFAULT NULL,
    p_adverts integer[] DEFAULT NULL,
    p_book_total boolean DEFAULT false,
    p_start_year varchar DEFAULT NULL,
    p_document_date varchar DEFAULT NULL,
    p_date_detection varchar DEFAULT NULL,
    p_no_detection varchar DEFAULT NULL,
    p_des varchar DEFAULT NULL,
    p_advert_year varchar DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_rows integer;
BEGIN
    PERFORM dbo.SP_Acc_AccountCircuit(p_company, p_level, p_by_date, p_start_date, p_end_date, p_end_year,
                                      p_start_no, p_end_no, p_groups, p_totals, p_moeins, p_formals,
                                      p_cost_centres, p_projects, p_valutas, p_arms, p_no_zero, p_openings,
                                      p_closings, p_close_account, p_balance_sheet, p_profit_loss,
                                      p_off_balance, p_start_balance => false,
                                      p_group_formals => p_group_formals,
                                      p_group_cost_formals => p_group_cost_formals,
                                      p_group_projects => p_group_projects, p_budget => p_budget,
                                      p_budget_all => p_budget_all, p_payroll => p_payroll,
                                      p_states => p_states, p_species => p_species, p_issuers => p_issuers,
                                      p_adverts => p_adverts, p_book_total => p_book_total,
                                      p_start_year => p_start_year, p_document_date => p_document_date,
                                      p_date_detection => p_date_detection, p_no_detection => p_no_detection,
                                      p_des => p_des, p_advert_year => p_advert_year);
    v_user := COALESCE(Main.Fun_SessionUserID(p_company), 0);
    -- A group review's analysis left behind: its lines are numbered apart and would hide these.
    DELETE FROM Tbl_Acc_TempDecomposition t WHERE t.Company = p_company AND t.UserID = v_user AND t.GroupLedger;
    INSERT INTO Tbl_Acc_TempDecomposition (
        Company, UserID, DRecNo, NameGroup, NameTotal, CodeMoein, NameMoein, CodeFormal, NameFormal,
        CodeCostCenter, NameCostCenter, CodeProject, NameProject, DocumentNo, DocumentDate, FiscalYear, Row,
        AdvertNo, Attach, DaysNo, Des, NameDocumentSpecies, NameArm, Debtor, Creditor, DateDetection,
        NoDetection)
    SELECT c.Company, c.UserID, c.DRecNo, g.NameGroup, k.NameTotal, c.CodeMoein, c.NameMoein, c.CodeFormal,
           c.NameFormal, c.CodeCostCenter, c.NameCostCenter, c.CodeProject, c.NameProject, c.DocumentNo,
           c.DocumentDate, c.FiscalYear, c.Row, c.AdvertNo, c.Attach, c.DaysNo, c.Des, c.NameDocumentSpecies,
           c.NameArm, c.Debtor, c.Creditor, c.DateDetection, c.NoDetection
      FROM Tbl_Acc_TempAccountCircuit c
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein
      LEFT JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
      LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup
     WHERE c.Company = p_company AND c.UserID = v_user AND c.DRecNo IS NOT NULL
     ORDER BY c.Seq
    ON CONFLICT (Company, UserID, DRecNo) DO NOTHING;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    DELETE FROM Tbl_Acc_TempAccountCircuit c WHERE c.Company = p_company AND c.UserID = v_user;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_Decomposition FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_Decomposition TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_Decomposition IS
    'The balance decomposition of one review account: its lines over the period added to the user''s rows of Tbl_Acc_TempDecomposition. Called by the balance decomposition window.';
