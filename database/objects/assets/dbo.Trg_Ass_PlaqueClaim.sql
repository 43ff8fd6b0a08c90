-- Claims a state row's plaque and secondary plaque for its asset, for every writer: a plaque another asset
-- holds fails on the claim table's key (two savers of one plaque at once: the second waits for the first
-- and is refused). A plaque an asset no longer names in any of its state rows is released.
CREATE OR REPLACE FUNCTION dbo.Trg_Ass_PlaqueClaim()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind smallint;
    v_plaque text;
    v_holder integer;
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        DELETE FROM Tbl_Ass_PlaqueClaim c
         WHERE c.Company = OLD.Company AND c.RefAsset = OLD.RefRecNo
           AND ((c.Kind = 1 AND c.Plaque = OLD.NoPlaque) OR (c.Kind = 2 AND c.Plaque = OLD.NoSecPlaque))
           AND NOT EXISTS (SELECT 1 FROM Tbl_Ass_AssetModify m
                            WHERE m.Company = c.Company AND m.RefRecNo = c.RefAsset AND m.RecNo <> OLD.RecNo
                              AND CASE c.Kind WHEN 1 THEN m.NoPlaque ELSE m.NoSecPlaque END = c.Plaque);
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    FOR v_kind, v_plaque IN SELECT * FROM (VALUES (1::smallint, NEW.NoPlaque), (2::smallint, NEW.NoSecPlaque)) v
    LOOP
        CONTINUE WHEN coalesce(btrim(v_plaque), '') = '';
        INSERT INTO Tbl_Ass_PlaqueClaim (Company, Kind, Plaque, RefAsset)
        VALUES (NEW.Company, v_kind, v_plaque, NEW.RefRecNo)
        ON CONFLICT (Company, Kind, Plaque) DO NOTHING;
        SELECT c.RefAsset INTO v_holder FROM Tbl_Ass_PlaqueClaim c
         WHERE c.Company = NEW.Company AND c.Kind = v_kind AND c.Plaque = v_plaque;
        IF v_holder IS DISTINCT FROM NEW.RefRecNo THEN
            RAISE EXCEPTION '%', CASE v_kind WHEN 1 THEN 'شماره پلاک تکراری می باشد.' ELSE 'پلاک فرعی تکراری می باشد.' END
                USING ERRCODE = 'unique_violation', CONSTRAINT = 'tbl_ass_plaqueclaim_pkey',
                      DETAIL = format('plaque %s of asset %s', v_plaque, v_holder);
        END IF;
    END LOOP;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Ass_PlaqueClaim() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Ass_PlaqueClaim AFTER INSERT OR UPDATE OF NoPlaque, NoSecPlaque, RefRecNo OR DELETE
    ON dbo.Tbl_Ass_AssetModify FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Ass_PlaqueClaim();

COMMENT ON FUNCTION dbo.Trg_Ass_PlaqueClaim IS
    'Keeps Tbl_Ass_PlaqueClaim: one asset per plaque and per secondary plaque of a company. Trigger function of Trg_Ass_PlaqueClaim.';
COMMENT ON TRIGGER Trg_Ass_PlaqueClaim ON dbo.Tbl_Ass_AssetModify IS
    'Plaques are unique per company, for every writer (dbo.Trg_Ass_PlaqueClaim).';
