-- The solar date of a moment as text: 'Full' gives "yyyy/mm/dd hh:mm:ss", any other form the date alone.
CREATE OR REPLACE FUNCTION dbo.Fun_DateTimeToFarsi(p_moment timestamp, p_form text)
RETURNS varchar(19) LANGUAGE sql IMMUTABLE PARALLEL SAFE SET search_path = dbo, Main, pg_temp AS $$
    SELECT dbo.Fun_Main_MiladiToShamsi(p_moment::date)
           || CASE WHEN lower(coalesce(p_form, '')) = 'full' THEN to_char(p_moment, ' HH24:MI:SS') ELSE '' END
$$;

COMMENT ON FUNCTION dbo.Fun_DateTimeToFarsi IS
    'The solar date (and time, in the full form) of a moment. Called by the scanned barcode list.';
