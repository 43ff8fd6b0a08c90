-- A process that daily work reports use stands as they read it, whoever writes: it is not deleted, and
-- nothing of it but its state (closed or active) changes, nor its stations, their products or activities.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ProcessInUse(p_company integer, p_process integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Por_DailyReport r
                    WHERE r.Company = p_company AND r.RNProductionActivity = p_process)
        OR EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject o
                    WHERE o.Company = p_company AND o.RNProductionActivity = p_process)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ProcessInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_ProcessInUse(integer, integer) TO tarvanel_user;

CREATE OR REPLACE FUNCTION dbo.Trg_Por_ProcessInUse() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old Tbl_Por_ProductionActivity;
    v_station Tbl_Por_ProductionLineStation;
    v_process integer;
    v_company integer;
BEGIN
    IF TG_TABLE_NAME = 'tbl_por_productionactivity' THEN
        IF TG_OP = 'UPDATE' THEN
            v_old := OLD;
            v_old.Active := NEW.Active;
            IF v_old IS NOT DISTINCT FROM NEW THEN
                RETURN NEW;
            END IF;
        END IF;
        v_company := OLD.Company;
        v_process := OLD.RecNo;
    ELSIF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_por_productionlinestation' THEN
        -- A before trigger sees the generated columns unset.
        v_station := NEW;
        v_station.RefLine := OLD.RefLine;
        v_station.RefProcess := OLD.RefProcess;
        IF v_station IS NOT DISTINCT FROM OLD THEN
            RETURN NEW;
        END IF;
        v_company := OLD.Company;
        v_process := OLD.RefProcess;
    ELSE
        IF TG_OP = 'UPDATE' AND OLD IS NOT DISTINCT FROM NEW THEN
            RETURN NEW;
        END IF;
        v_company := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
        -- Each table names its station its own way; a statement is planned only in its table's branch.
        IF TG_TABLE_NAME = 'tbl_por_productionlinestation' THEN
            IF TG_OP = 'INSERT' THEN
                v_process := CASE WHEN NEW.ParentKind = 2 THEN NEW.RefDRecNo END;
            ELSE
                v_process := OLD.RefProcess;
            END IF;
        ELSIF TG_TABLE_NAME = 'tbl_por_stationproducts' THEN
            SELECT s.RefProcess INTO v_process FROM Tbl_Por_ProductionLineStation s
             WHERE s.Company = v_company
               AND s.RowID IN (CASE WHEN TG_OP <> 'INSERT' THEN OLD.RefDRecNo END,
                               CASE WHEN TG_OP <> 'DELETE' THEN NEW.RefDRecNo END)
               AND s.RefProcess IS NOT NULL LIMIT 1;
        ELSE
            SELECT s.RefProcess INTO v_process FROM Tbl_Por_ProductionLineStation s
             WHERE s.Company = v_company
               AND s.RowID IN (CASE WHEN TG_OP <> 'INSERT' THEN OLD.RefRecNo END,
                               CASE WHEN TG_OP <> 'DELETE' THEN NEW.RefRecNo END)
               AND s.RefProcess IS NOT NULL LIMIT 1;
        END IF;
    END IF;
    IF v_process IS NOT NULL AND dbo.Fun_Por_ProcessInUse(v_company, v_process) THEN
        RAISE EXCEPTION 'از این اطلاعات در گزارش کار کرد روزانه استفاده شده.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_ProcessInUse() FROM PUBLIC;
DROP TRIGGER IF EXISTS Trg_Por_ProcessInUse ON dbo.Tbl_Por_ProductionActivity;
CREATE TRIGGER Trg_Por_ProcessInUse BEFORE UPDATE OR DELETE ON dbo.Tbl_Por_ProductionActivity
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Por_ProcessInUse();
DROP TRIGGER IF EXISTS Trg_Por_ProcessInUse ON dbo.Tbl_Por_ProductionLineStation;
CREATE TRIGGER Trg_Por_ProcessInUse BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Por_ProductionLineStation
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Por_ProcessInUse();
DROP TRIGGER IF EXISTS Trg_Por_ProcessInUse ON dbo.Tbl_Por_StationProducts;
CREATE TRIGGER Trg_Por_ProcessInUse BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Por_StationProducts
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Por_ProcessInUse();
DROP TRIGGER IF EXISTS Trg_Por_ProcessInUse ON dbo.Tbl_Por_ProjectObjectStandard;
CREATE TRIGGER Trg_Por_ProcessInUse BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Por_ProjectObjectStandard
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Por_ProcessInUse();

COMMENT ON FUNCTION dbo.Fun_Por_ProcessInUse IS
    'Whether daily work reports use a process. Called by Trg_Por_ProcessInUse and the process design window.';
COMMENT ON FUNCTION dbo.Trg_Por_ProcessInUse IS
    'Keeps a process that daily work reports use, with its stations, station products and activities.';
COMMENT ON TRIGGER Trg_Por_ProcessInUse ON dbo.Tbl_Por_ProductionActivity IS
    'Keeps the activities of a process that daily work reports use.';
COMMENT ON TRIGGER Trg_Por_ProcessInUse ON dbo.Tbl_Por_ProductionLineStation IS
    'Keeps the stations of a process that daily work reports use.';
COMMENT ON TRIGGER Trg_Por_ProcessInUse ON dbo.Tbl_Por_StationProducts IS
    'Keeps the station products of a process that daily work reports use.';
COMMENT ON TRIGGER Trg_Por_ProcessInUse ON dbo.Tbl_Por_ProjectObjectStandard IS
    'Keeps the process rows that daily work reports use.';
