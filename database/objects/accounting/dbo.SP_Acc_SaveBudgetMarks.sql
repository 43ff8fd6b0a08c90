-- Carries the budget marks the session user changed in the account review (the user's rows of
-- Tbl_Acc_TempAccountCircuit) to their voucher lines, with the review's budget-mark right (514): only the
-- lines p_read names (each changed line's mark as the review read it), and none when one of them was marked
-- otherwise since (Acc.SP_RequireBudgetMarksAsRead), so a line the user left alone keeps whatever another
-- user set. Returns the number of lines changed.
DROP FUNCTION IF EXISTS dbo.SP_Acc_SaveBudgetMarks(integer);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_SaveBudgetMarks(p_company integer, p_read jsonb DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 514);
    PERFORM Acc.SP_RequireBudgetMarksAsRead(p_company, p_read);
    UPDATE Tbl_Acc_DetailDocumentAccounting d SET BudgetReporting = t.BudgetReporting
      FROM Tbl_Acc_TempAccountCircuit t
     WHERE t.Company = p_company AND t.UserID = coalesce(Main.Fun_SessionUserID(p_company), 0)
       AND t.BudgetReporting IS NOT NULL AND d.Company = t.Company AND d.DRecNo = t.DRecNo
       AND t.DRecNo IN (SELECT k::integer FROM jsonb_object_keys(coalesce(p_read, '{}')) k)
       AND coalesce(d.BudgetReporting, 1) <> t.BudgetReporting;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_SaveBudgetMarks(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SaveBudgetMarks(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SaveBudgetMarks IS
    'Writes the session user''s changed budget marks of the account review to the voucher lines, as read. Called by the account review.';
