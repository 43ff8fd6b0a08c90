-- The refusal of an allocation whose receivers' driver values total 0 (p_receivers names them), with the
-- window where the values of the run's system are typed: the actual run reads only the actual system's
-- values, the standard run only the standard's.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_DriverValuesZero(p_receivers text, p_actual smallint)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT 'مجموع مقادیر محرک بهاء ' || p_receivers || ' سهم گیرنده صفر است. مقادیر محرک این دوره در '
           || CASE WHEN p_actual = 1 THEN '«سیستم هزینه یابی واقعی» → «مقدار دهي محرک بها»'
                   ELSE '«سیستم هزینه یابی استاندارد» → «مقدار دهي محرکها»' END
           || ' وارد می شود.'
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_DriverValuesZero(text, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_DriverValuesZero IS
    'The refusal of driver values totalling 0, naming the values window of the run''s system. Called by the station and department allocations'' saves.';
