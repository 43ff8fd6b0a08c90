-- A rate typed or read from a workbook as a number: Persian and Arabic digits, their separators and the
-- thousands comma are read; an empty text is 0; null when the text is no number.
CREATE OR REPLACE FUNCTION Clr.Fun_RateNumber(p_text text)
RETURNS numeric LANGUAGE sql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN t = '' THEN 0 WHEN t ~ '^[-+]?([0-9]+(\.[0-9]*)?|\.[0-9]+)$' THEN t::numeric END
      FROM (SELECT replace(replace(translate(btrim(coalesce(p_text, '')), '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫', '01234567890123456789.'),
                                   ',', ''), '٬', '') AS t) s
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_RateNumber(text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_RateNumber IS
    'A rate text as a number, null when it is none. Called by the rate saves and imports of inventory costing.';
