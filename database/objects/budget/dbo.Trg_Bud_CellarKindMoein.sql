-- What a posting row covers, for every writer: the row's own period, and a group row is goods and names a
-- group at the bottom of the item tree when it is written.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_CellarKindMoein()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Bud_BudgetMoeinAccount a WHERE a.RecNo = NEW.RefRecNo OFFSET 0) a
                    WHERE a.Company = NEW.Company AND a.RNPeriod = NEW.RNPeriod) THEN
        RAISE EXCEPTION 'دوره با دوره سطر معین گذاری یکی نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.RNGroup IS NOT NULL AND (TG_OP = 'INSERT' OR NEW.RNGroup IS DISTINCT FROM OLD.RNGroup) THEN
        IF NEW.KindOfService <> 1 THEN
            RAISE EXCEPTION 'گروه کالا فقط برای کالا است' USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineGroupObject g
                    WHERE g.Company = NEW.Company AND g.RNChild = NEW.RNGroup) THEN
            RAISE EXCEPTION 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_CellarKindMoein BEFORE INSERT OR UPDATE ON Tbl_Bud_CellarKindMoein
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_CellarKindMoein();

COMMENT ON FUNCTION dbo.Trg_Bud_CellarKindMoein IS 'Trigger function of Trg_Bud_CellarKindMoein.';
COMMENT ON TRIGGER Trg_Bud_CellarKindMoein ON Tbl_Bud_CellarKindMoein IS
    'A covered product or group is in the posting row''s period; a group row is goods and a bottom group.';
