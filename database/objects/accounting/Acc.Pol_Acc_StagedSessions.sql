-- The staged lines of a posting run (sales, warehouse and service purchases, payroll, loan fund, assets)
-- are their session's: the user's role reads and completes only the lines its own session built
-- (Main.Fun_SessionKey, asked once a statement), never those of another session of the same user, nor
-- those a crashed session left under a process number a later backend was given.
DO $$
DECLARE
    v_table regclass;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['Sal.Tbl_TempAccounting', 'dbo.Tbl_Clr_TempAccounting', 'dbo.Tbl_Fee_TempAccounting',
                                   'dbo.Tbl_Loan_TempAccounting', 'dbo.Tbl_Ass_TempAccounting']::regclass[] LOOP
        EXECUTE format('DROP POLICY IF EXISTS Own_Rows ON %s', v_table);
        EXECUTE format('CREATE POLICY Own_Rows ON %s AS RESTRICTIVE FOR ALL TO tarvanel_user'
                       ' USING (UserID = (SELECT Clr.Fun_SessionUser()) AND SessionKey = (SELECT Main.Fun_SessionKey()))'
                       ' WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()) AND SessionKey = (SELECT Main.Fun_SessionKey()))',
                       v_table);
    END LOOP;
END $$;
