-- The sales account maps name their Moein accounts without foreign keys: the maps' rules triggers hold a new
-- account to an active Moein of the company (holding it FOR KEY SHARE), and a Moein that a map names is not
-- deleted (Sal.Trg_Acc_DefineMoein_SaleUse), so the chart's table keeps no keys from the sales tables. The
-- assets module gives a fixed asset's changes their asset; sales reads only the first change's plaque.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT c.conrelid::regclass AS tab, c.conname
               FROM pg_constraint c
              WHERE c.contype = 'f' AND c.confrelid = 'dbo.tbl_acc_definemoein'::regclass
                AND c.conrelid IN ('sal.tbl_groupaccount'::regclass, 'sal.tbl_selectsalemethod'::regclass,
                                   'sal.tbl_definebelong'::regclass)
    LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', t.tab, t.conname);
    END LOOP;
END $$;
ALTER TABLE dbo.Tbl_Ass_AssetModify ALTER COLUMN RefRecNo DROP NOT NULL;
