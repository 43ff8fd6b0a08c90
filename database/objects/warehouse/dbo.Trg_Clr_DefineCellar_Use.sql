-- A warehouse that documents name (a column called RNCellar in any table there is) is not deleted, whoever
-- deletes it; held inside the deleting transaction (under READ COMMITTED, which sees a document saved while
-- the delete waited for its lock). Its own places, kinds and rights have their keys.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellar_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    IF dbo.Fun_Clr_KeyInUse(OLD.Company, OLD.RecNo, ARRAY['rncellar'],
                            ARRAY['tbl_clr_definecellar', 'tbl_clr_physicalplace', 'tbl_clr_permissioncellar',
                                  'tbl_clr_cellarkind']) THEN
        RAISE EXCEPTION 'انبار انتخابی در عملیات انبار استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_Use
    BEFORE DELETE ON Tbl_Clr_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineCellar_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellar_Use IS
    'Refuses deleting a warehouse that documents name (dbo.Fun_Clr_KeyInUse). Trigger function of Trg_Clr_DefineCellar_Use.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_Use ON Tbl_Clr_DefineCellar IS
    'Keeps warehouses that documents use.';
