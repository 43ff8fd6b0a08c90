-- The attribute text of count entry lines read with special values, for the count entry list after a
-- workbook's reading: p_rows per line (keys in any letter case) RNObject, an item of the session's company,
-- and Special1 to Special5. Per line, from 1: the attribute text its values give (the count row it lands
-- on, Clr.Fun_CountLineSpecials), SpecialScruple (its quantities are not typed over) and why the values
-- cannot be taken. The lines' values are not kept here: the count's save takes them from the lines again
-- (Clr.SP_SaveCountEntries).
CREATE OR REPLACE FUNCTION Clr.Fun_CountEntrySpecials(p_rows jsonb)
RETURNS TABLE (Line integer, SerialObject text, SpecialScruple smallint, Refusal text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    RETURN QUERY
    SELECT x.n::integer, s.SerialObject, s.SpecialScruple,
           CASE WHEN o.RecNo IS NULL THEN 'کالا یافت نشد.' ELSE s.Refusal END
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) WITH ORDINALITY x(v, n)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k), val) AS r FROM jsonb_each(x.v) y(k, val)) l
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = nullif(r ->> 'rnobject', '')::integer
     CROSS JOIN LATERAL Clr.Fun_CountLineSpecials(v_company, o.RecNo,
                            ARRAY[r ->> 'special1', r ->> 'special2', r ->> 'special3', r ->> 'special4',
                                  r ->> 'special5']) s
     ORDER BY x.n;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CountEntrySpecials(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CountEntrySpecials(jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CountEntrySpecials IS
    'The attribute text of count entry lines read with special values. Called by the count entry list after a workbook''s reading.';
