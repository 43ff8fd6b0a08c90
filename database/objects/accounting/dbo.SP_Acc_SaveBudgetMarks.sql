-- Carries the budget marks the session user changed in the account review (the user's rows of
-- Tbl_Acc_TempAccountCircuit) to their voucher lines, with the review's budget-mark right (514). Returns
-- the number of lines changed.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_SaveBudgetMarks(p_company integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 514);
    UPDATE Tbl_Acc_DetailDocumentAccounting d SET BudgetReporting = t.BudgetReporting
      FROM Tbl_Acc_TempAccountCircuit t
     WHERE t.Company = p_company AND t.UserID = coalesce(Main.Fun_SessionUserID(p_company), 0)
       AND t.BudgetReporting IS NOT NULL AND d.Company = t.Company AND d.DRecNo = t.DRecNo
       AND coalesce(d.BudgetReporting, 1) <> t.BudgetReporting;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_SaveBudgetMarks(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SaveBudgetMarks(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SaveBudgetMarks IS
    'Writes the session user''s changed budget marks of the account review to the voucher lines. Called by the account review.';
