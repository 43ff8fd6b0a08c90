-- The places under the warehouses' roots are made, changed and deleted only while the company keeps
-- physical places (Main.Tbl_System.UpdateReplication), whoever writes. The roots follow their warehouses
-- (Trg_Clr_DefineCellar_Root), and the places go with a deleted warehouse, whatever the switch.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_PhysicalPlace_Switch()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.RNChild = 0 OR NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineCellar c
                                                                 WHERE c.RecNo = OLD.RNCellar OFFSET 0) c
                                           WHERE c.Company = OLD.Company) THEN
            RETURN OLD;
        END IF;
        v_company := OLD.Company;
    ELSE
        IF NEW.RNChild = 0 AND (TG_OP = 'INSERT' OR OLD.RNChild = 0) THEN
            RETURN NEW;
        END IF;
        v_company := NEW.Company;
    END IF;
    IF coalesce((SELECT s.UpdateReplication FROM Main.Tbl_System s WHERE s.Company = v_company), 0) <> 1 THEN
        RAISE EXCEPTION 'محل فیزیکی برای شما فعال نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_PhysicalPlace_Switch
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_PhysicalPlace
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PhysicalPlace_Switch();

COMMENT ON FUNCTION dbo.Trg_Clr_PhysicalPlace_Switch IS
    'Refuses changes to places below the warehouses'' roots while the company keeps no physical places. Trigger function of Trg_Clr_PhysicalPlace_Switch.';
COMMENT ON TRIGGER Trg_Clr_PhysicalPlace_Switch ON Tbl_Clr_PhysicalPlace IS
    'Places below the roots change only while the company keeps physical places.';
