-- The title of the first costing window whose data use a station in a period, null when none does; tables
-- of the costing module that do not exist yet are passed over.
DROP FUNCTION IF EXISTS dbo.Fun_Main_StationUse(integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Main_StationUse(p_company integer, p_station integer, p_period integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_probe text[];
    v_used boolean;
BEGIN
    FOREACH v_probe SLICE 1 IN ARRAY ARRAY[
        ['tbl_cos_defineobjectstation', 'تعریف محصولات و نیمه ساخته های ایستگاه'],
        ['tbl_cos_estimatesalaryorganization', 'پیش بینی هزینه های دستمزد'],
        ['tbl_cos_estimatecostoverhead', 'پیش بینی هزینه های سربار'],
        ['tbl_cos_costfactorsbehavior', 'تعیین نوع رفتار عوامل هزینه']] LOOP
        CONTINUE WHEN to_regclass(format('dbo.%I', v_probe[1])) IS NULL;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.%I WHERE company = $1 AND rnstation = $2 AND rnperiod = $3)',
                       v_probe[1])
           INTO v_used USING p_company, p_station, p_period;
        IF v_used THEN
            RETURN v_probe[2];
        END IF;
    END LOOP;
    RETURN NULL;
END $$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Main_StationUse(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Main_StationUse IS
    'The costing window that uses a station in a period. Called by TForm_Main_DetailStation before a delete.';
