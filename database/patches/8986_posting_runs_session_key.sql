-- A posting run's lists and staged lines name their session by Main.Fun_SessionKey, as its holds do, not
-- by the process number alone: the run of a crashed session stayed its own for as long as a later backend
-- had the same number, which kept its documents held (sales) and handed its lines to that backend as its
-- own. Pid becomes SessionKey (indexes and keys follow the column), written by the builds; the staged
-- lines' row policy, which reads it, is an object now (Acc.Pol_Acc_StagedSessions), since it asks
-- Main.Fun_SessionKey. No view or SQL function reads these tables. Earlier runs are scratch, built again
-- when the voucher window opens.
DO $$
DECLARE
    v_table regclass;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['Sal.Tbl_TempListRecNo', 'Sal.Tbl_TempAccountingBuilt', 'Sal.Tbl_TempAccounting',
                                   'Clr.Tbl_TempListRecNo', 'dbo.Tbl_Buy_TempAccountingDocument',
                                   'dbo.Tbl_Clr_TempAccounting', 'dbo.Tbl_Fee_TempAccounting',
                                   'dbo.Tbl_Loan_TempAccounting', 'dbo.Tbl_Ass_TempAccounting']::regclass[] LOOP
        EXECUTE format('TRUNCATE %s', v_table);
        -- a column a policy reads cannot change its type
        EXECUTE format('DROP POLICY IF EXISTS Own_Rows ON %s', v_table);
        EXECUTE format('ALTER TABLE %s ALTER COLUMN Pid DROP DEFAULT', v_table);
        EXECUTE format('ALTER TABLE %s RENAME COLUMN Pid TO SessionKey', v_table);
        EXECUTE format('ALTER TABLE %s ALTER COLUMN SessionKey TYPE varchar(40)', v_table);
    END LOOP;
END $$;
