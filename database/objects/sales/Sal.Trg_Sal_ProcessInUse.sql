-- A process named by a sale document keeps what its documents were issued under: its key, code, titles,
-- description, type, server, start process and start form (its steps: Sal.Trg_Sal_ProcessStep); it may be
-- deactivated, and its reservation, contract, factor and settlement settings and its icon change. A process
-- named by a sale document or a price declaration is never deleted. For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_ProcessInUse()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use integer := Sal.Fun_ProcessUse(OLD.Company, OLD.RecNo);
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF v_use = 1 THEN
            RAISE EXCEPTION 'از فرآیند انتخابی در اسناد فروش استفاده شده است.' USING ERRCODE = 'check_violation';
        ELSIF v_use = 2 THEN
            RAISE EXCEPTION 'از فرآیند انتخابی در اعلامیه قیمت استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF v_use = 1 AND (NEW.Company, NEW.RecNo, NEW.ProcessCode, NEW.ProcessName, NEW.ProcessNameEN, NEW.Des,
                      NEW.IndexTypeProcess, NEW.ServerCodeOwner, coalesce(NEW.RefStartProcess, 0), coalesce(NEW.RefStartForm, 0))
                     IS DISTINCT FROM
                     (OLD.Company, OLD.RecNo, OLD.ProcessCode, OLD.ProcessName, OLD.ProcessNameEN, OLD.Des,
                      OLD.IndexTypeProcess, OLD.ServerCodeOwner, coalesce(OLD.RefStartProcess, 0), coalesce(OLD.RefStartForm, 0)) THEN
        RAISE EXCEPTION 'از فرآیند انتخابی در اسناد فروش استفاده شده است و کد، عنوان، توضیحات، نوع، سرور، فرآیند شروع، فرم شروع و مراحل آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_ProcessInUse
    BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineProcess
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_ProcessInUse();

COMMENT ON FUNCTION Sal.Trg_Sal_ProcessInUse IS
    'Trigger function of Trg_Sal_ProcessInUse.';
COMMENT ON TRIGGER Trg_Sal_ProcessInUse ON Sal.Tbl_DefineProcess IS
    'A process named by sale documents keeps its code, titles, type, server and start; one named by documents or price declarations is not deleted.';
