-- A database that took the jsonb history (0991) while its objects were older still fires the old history
-- function, which writes the XML column 0991 dropped: every later patch that changes a watched table would
-- fail, and the upgrade with it. Those triggers go; the history's object file, which then differs from the
-- installed one, puts them back once the patches are done. History of the patches' own changes is not kept.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT g.tgname, g.tgrelid::regclass AS rel
               FROM pg_trigger g
               JOIN pg_proc p ON p.oid = g.tgfoid
              WHERE p.oid = to_regproc('Main.Trg_Main_HistoryLogMaker') AND p.prosrc LIKE '%xml_value%'
    LOOP
        EXECUTE format('DROP TRIGGER %I ON %s', t.tgname, t.rel);
    END LOOP;
END $$;
