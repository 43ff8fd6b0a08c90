-- The posting runs' holds (warehouse, service purchases, payroll, loans, assets) name their session by
-- Main.Fun_SessionKey, its process number and the moment it first asked, not by the process number alone:
-- a hold left by a crashed session stayed live for as long as a later backend had the same number, which
-- kept the documents from every other run and handed the dead run's build to that backend as its own. Pid
-- stays the holder's process number (now the default); SessionKey alone tells whether the holder lives. A
-- hold written before names no session a check could prove live ('<pid>@'): the next build clears it.
-- (A column added and a default given break nothing that reads these tables.)
DO $$
DECLARE
    v_table text;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['Clr.Tbl_TempAccountingCardex', 'dbo.Tbl_Buy_TempAccountingPrice',
                                   'dbo.Tbl_Fee_TempAccountingSimultaneous', 'dbo.Tbl_Loan_TempAdverts',
                                   'dbo.Tbl_Ass_TempAdverts'] LOOP
        EXECUTE format('ALTER TABLE %s ALTER COLUMN Pid SET DEFAULT pg_backend_pid(), '
                       'ADD COLUMN SessionKey varchar(40)', v_table);
        EXECUTE format('UPDATE %s SET SessionKey = Pid || ''@''', v_table);
        EXECUTE format('ALTER TABLE %s ALTER COLUMN SessionKey SET NOT NULL', v_table);
    END LOOP;
END $$;

-- The supplementary payslips' drafts (DraftSession) take their key from the same function.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_SessionKey(integer);
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/payroll/dbo.Fun_Fee_SessionKey.sql';
