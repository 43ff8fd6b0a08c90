-- A physical place that document rows name is not deleted, also when its warehouse goes; held inside the
-- deleting transaction for every writer (under READ COMMITTED, which sees a row saved while the delete waited).
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_PhysicalPlace_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    IF dbo.Fun_Clr_KeyInUse(OLD.Company, OLD.RecNo, ARRAY['rnphysical'],
                            ARRAY['tbl_clr_physicalplace', 'tbl_clr_physicalplaceobject']) THEN
        RAISE EXCEPTION 'این محل فیزیکی در اسناد استفاده شده است' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_PhysicalPlace_Use
    BEFORE DELETE ON Tbl_Clr_PhysicalPlace
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PhysicalPlace_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_PhysicalPlace_Use IS
    'Refuses deleting a physical place that document rows name (dbo.Fun_Clr_KeyInUse). Trigger function of Trg_Clr_PhysicalPlace_Use.';
COMMENT ON TRIGGER Trg_Clr_PhysicalPlace_Use ON Tbl_Clr_PhysicalPlace IS
    'Keeps physical places that documents use.';
