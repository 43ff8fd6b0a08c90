-- Claims the state rows' plaques and secondary plaques for their assets, for every writer, once a statement
-- over the rows it wrote: a plaque another asset holds is refused (two savers of one plaque at once: the
-- second waits on the claim table's key for the first and is refused), also between two rows of one
-- statement. A plaque an asset no longer names in any of its state rows is released. Each step is planned
-- for the statement it serves (EXECUTE): a plan kept from a one-row save would walk a bulk import row by
-- row. The tables are probed for each row (LATERAL ... LIMIT 1), never joined whole.
CREATE OR REPLACE FUNCTION dbo.Trg_Ass_PlaqueClaim()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    -- (Company, Kind, Plaque, RefAsset) of a transition table's rows, blanks left out.
    c_claims constant text :=
        'SELECT DISTINCT r.Company, k.Kind, k.Plaque::varchar(50) AS Plaque, r.RefRecNo AS RefAsset FROM %I r '
        'CROSS JOIN LATERAL (VALUES (1::smallint, r.NoPlaque), (2::smallint, r.NoSecPlaque)) k (Kind, Plaque) '
        'WHERE coalesce(btrim(k.Plaque), '''') <> ''''';
    v_old text;
    v_new text;
    v_clash record;
    v_count bigint;
BEGIN
    -- An update's unchanged claims are neither released nor claimed again.
    IF TG_OP = 'UPDATE' THEN
        v_old := format(c_claims, 'ass_old_rows') || ' EXCEPT ' || format(c_claims, 'ass_new_rows');
        v_new := format(c_claims, 'ass_new_rows') || ' EXCEPT ' || format(c_claims, 'ass_old_rows');
    ELSIF TG_OP = 'DELETE' THEN
        v_old := format(c_claims, 'ass_old_rows');
    ELSE
        v_new := format(c_claims, 'ass_new_rows');
    END IF;
    -- A statement that wrote no row (a key's cascade from an asset that has none) costs nothing more.
    IF TG_OP = 'DELETE' THEN
        IF NOT EXISTS (SELECT 1 FROM ass_old_rows) THEN
            RETURN NULL;
        END IF;
    ELSIF NOT EXISTS (SELECT 1 FROM ass_new_rows) THEN
        RETURN NULL;
    END IF;
    -- A statement of many rows has the tables analysed first: rows no statistics have seen are taken for
    -- none, and each probe would then read the company's rows whole.
    EXECUTE 'SELECT count(*) FROM ' || CASE WHEN TG_OP = 'DELETE' THEN 'ass_old_rows' ELSE 'ass_new_rows' END
       INTO v_count;
    IF v_count >= 1000 THEN
        ANALYZE Tbl_Ass_AssetModify;
    END IF;
    IF v_old IS NOT NULL THEN
        EXECUTE format(
            'DELETE FROM Tbl_Ass_PlaqueClaim c USING (%s) o
               LEFT JOIN LATERAL (SELECT 1 AS Named FROM Tbl_Ass_AssetModify m
                                   WHERE m.Company = o.Company AND m.RefRecNo = o.RefAsset
                                     AND CASE o.Kind WHEN 1 THEN m.NoPlaque ELSE m.NoSecPlaque END = o.Plaque
                                   LIMIT 1) m ON true
              WHERE c.Company = o.Company AND c.Kind = o.Kind AND c.Plaque = o.Plaque AND c.RefAsset = o.RefAsset
                AND m.Named IS NULL', v_old);
    END IF;
    IF v_new IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'INSERT INTO Tbl_Ass_PlaqueClaim (Company, Kind, Plaque, RefAsset) ' || v_new
         || ' ON CONFLICT (Company, Kind, Plaque) DO NOTHING';
    IF v_count >= 1000 THEN
        ANALYZE Tbl_Ass_PlaqueClaim;
    END IF;
    -- A statement of its own, so that it sees a claim another session committed while this one waited.
    EXECUTE format('SELECT a.Kind, a.Plaque, c.RefAsset FROM (%s) a
                      CROSS JOIN LATERAL (SELECT c.RefAsset FROM Tbl_Ass_PlaqueClaim c WHERE c.Company = a.Company
                                             AND c.Kind = a.Kind AND c.Plaque = a.Plaque LIMIT 1) c
                     WHERE c.RefAsset <> a.RefAsset ORDER BY a.Kind, a.Plaque LIMIT 1', v_new) INTO v_clash;
    IF v_clash.Kind IS NOT NULL THEN
        RAISE EXCEPTION '%', CASE v_clash.Kind WHEN 1 THEN 'شماره پلاک تکراری می باشد.' ELSE 'پلاک فرعی تکراری می باشد.' END
            USING ERRCODE = 'unique_violation', CONSTRAINT = 'tbl_ass_plaqueclaim_pkey',
                  DETAIL = format('plaque %s of asset %s', v_clash.Plaque, v_clash.RefAsset);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Ass_PlaqueClaim() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Ass_PlaqueClaim ON dbo.Tbl_Ass_AssetModify;
DROP TRIGGER IF EXISTS Trg_Ass_PlaqueClaimInsert ON dbo.Tbl_Ass_AssetModify;
CREATE TRIGGER Trg_Ass_PlaqueClaimInsert AFTER INSERT ON dbo.Tbl_Ass_AssetModify
    REFERENCING NEW TABLE AS ass_new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Ass_PlaqueClaim();
DROP TRIGGER IF EXISTS Trg_Ass_PlaqueClaimUpdate ON dbo.Tbl_Ass_AssetModify;
CREATE TRIGGER Trg_Ass_PlaqueClaimUpdate AFTER UPDATE ON dbo.Tbl_Ass_AssetModify
    REFERENCING OLD TABLE AS ass_old_rows NEW TABLE AS ass_new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION dbo.Trg_Ass_PlaqueClaim();
DROP TRIGGER IF EXISTS Trg_Ass_PlaqueClaimDelete ON dbo.Tbl_Ass_AssetModify;
CREATE TRIGGER Trg_Ass_PlaqueClaimDelete AFTER DELETE ON dbo.Tbl_Ass_AssetModify
    REFERENCING OLD TABLE AS ass_old_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Ass_PlaqueClaim();

COMMENT ON FUNCTION dbo.Trg_Ass_PlaqueClaim IS
    'Keeps Tbl_Ass_PlaqueClaim: one asset per plaque and per secondary plaque of a company. Statement trigger function of Trg_Ass_PlaqueClaimInsert, Trg_Ass_PlaqueClaimUpdate and Trg_Ass_PlaqueClaimDelete.';
COMMENT ON TRIGGER Trg_Ass_PlaqueClaimInsert ON dbo.Tbl_Ass_AssetModify IS
    'Plaques are unique per company, for every writer (dbo.Trg_Ass_PlaqueClaim).';
COMMENT ON TRIGGER Trg_Ass_PlaqueClaimUpdate ON dbo.Tbl_Ass_AssetModify IS
    'Plaques are unique per company, for every writer; a plaque no longer named is released (dbo.Trg_Ass_PlaqueClaim).';
COMMENT ON TRIGGER Trg_Ass_PlaqueClaimDelete ON dbo.Tbl_Ass_AssetModify IS
    'A plaque no longer named is released (dbo.Trg_Ass_PlaqueClaim).';
