-- A definition row that other rows of its company name by its RecNo is neither changed nor deleted, for
-- every writer. Arguments: the refusal of a change, that of a delete, then pairs of a table and its column
-- that names the row.
CREATE OR REPLACE FUNCTION Main.Trg_UsedRowKept()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_used boolean;
BEGIN
    IF TG_OP = 'UPDATE' AND NEW IS NOT DISTINCT FROM OLD THEN
        RETURN NEW;
    END IF;
    FOR i IN 2 .. TG_NARGS - 1 BY 2 LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE Company = $1 AND %I = $2)',
                       TG_ARGV[i]::regclass, TG_ARGV[i + 1])
            INTO v_used USING OLD.Company, OLD.RecNo;
        IF v_used THEN
            RAISE EXCEPTION '%', CASE WHEN TG_OP = 'DELETE' THEN TG_ARGV[1] ELSE TG_ARGV[0] END
                USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DefineShiftWork_Used
    BEFORE UPDATE OR DELETE ON Tbl_Main_DefineShiftWork
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_UsedRowKept(
        'این اطلاعات در جای دیگری استفاده شده است', 'این اطلاعات در جای دیگری استفاده شده است',
        'dbo.Tbl_Main_DetailStation', 'rnshift', 'dbo.Tbl_Main_StationSpecifications', 'rnshift');
CREATE OR REPLACE TRIGGER Trg_Main_DefineTopic_Used
    BEFORE UPDATE OR DELETE ON Tbl_Main_DefineTopic
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_UsedRowKept(
        'اين رکورد قابل اصلاح نمي باشد.', 'اين رکورد قابل حذف نمي باشد.',
        'dbo.Tbl_Main_DetailStation', 'rntopic');

COMMENT ON FUNCTION Main.Trg_UsedRowKept IS
    'Trigger function of Trg_Main_DefineShiftWork_Used and Trg_Main_DefineTopic_Used: a definition other rows name is kept.';
COMMENT ON TRIGGER Trg_Main_DefineShiftWork_Used ON Tbl_Main_DefineShiftWork IS
    'A work shift that a capacity row names is neither changed nor deleted.';
COMMENT ON TRIGGER Trg_Main_DefineTopic_Used ON Tbl_Main_DefineTopic IS
    'A stoppage or activity topic that a capacity row names is neither changed nor deleted.';
