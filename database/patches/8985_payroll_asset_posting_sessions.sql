-- The staged lines of a warehouse, service purchase, payroll, loan-fund or asset posting run are its
-- session's, as its hold already is: two sessions of one log-in build and send runs of their own, a send
-- posting its own session's lines beside what its session holds. The user's role reads and completes its
-- own session's lines only. Earlier runs are scratch, built again when the voucher window opens.
DO $$
DECLARE
    v_table regclass;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['Tbl_Clr_TempAccounting', 'Tbl_Fee_TempAccounting', 'Tbl_Loan_TempAccounting',
                                   'Tbl_Ass_TempAccounting']::regclass[] LOOP
        EXECUTE format('TRUNCATE %s', v_table);
        EXECUTE format('ALTER TABLE %s ADD COLUMN Pid integer NOT NULL DEFAULT pg_backend_pid()', v_table);
        EXECUTE format('CREATE INDEX %I ON %s (Company, UserID, Pid)',
                       (SELECT c.relname || '_session' FROM pg_class c WHERE c.oid = v_table), v_table);
        EXECUTE format('DROP POLICY IF EXISTS Own_Rows ON %s', v_table);
        EXECUTE format('CREATE POLICY Own_Rows ON %s AS RESTRICTIVE FOR ALL TO tarvanel_user'
                       ' USING (UserID = (SELECT Clr.Fun_SessionUser()) AND Pid = pg_backend_pid())'
                       ' WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()) AND Pid = pg_backend_pid())', v_table);
    END LOOP;
END $$;
COMMENT ON TABLE Tbl_Clr_TempAccounting IS
    'Grouped voucher lines of a session''s warehouse or service purchase posting run: each session''s own scratch rows, written by the builds; users change only CompleteDes.';
COMMENT ON TABLE Tbl_Fee_TempAccounting IS
    'Staged voucher lines of a session''s payroll posting run, written by dbo.SP_Fee_BuildPosting; users change only CompleteDes.';
COMMENT ON TABLE Tbl_Loan_TempAccounting IS
    'Staged voucher lines of a session''s loan-fund posting run: each session''s own scratch rows, written by dbo.SP_Loan_BuildPosting; users change only CompleteDes.';
COMMENT ON TABLE Tbl_Ass_TempAccounting IS
    'Staged voucher lines of a session''s asset posting run: each session''s own scratch rows, written by dbo.SP_Ass_BuildPosting; users change only CompleteDes.';
