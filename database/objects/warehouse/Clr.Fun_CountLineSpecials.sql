-- The special values a count entry line names for its item (a workbook's columns H to L, p_values 1 to 5):
-- value k is the item group's k-th per-row special in the order the row specials window shows them
-- (priority, then key); a special the line leaves out is empty. Gives the set the line stores on its tag
-- row (Specials: [{RNSpecial, Value}], one value for every per-row special of the group), its attribute text
-- (the stock key the documents' rows carry: the values of the specials whose stock is kept, the unit of
-- measure aside, each between "<<" and ">>", as dbo.getSpecialObjectWithControlStock makes it of a set),
-- SpecialScruple 1 when a unit-of-measure special of the group measures the row (its quantities come
-- with its values, so they are not typed over) and why the values are refused: more values than the group
-- has specials, a compulsory one left empty, a number that is none or out of its bounds. A line naming no
-- value, or whose item's group takes no special per row (nothing to keep them with), has no set, an empty
-- text and 0.
CREATE OR REPLACE FUNCTION Clr.Fun_CountLineSpecials(p_company integer, p_object integer, p_values text[],
    OUT Specials jsonb, OUT SerialObject text, OUT SpecialScruple smallint, OUT Refusal text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_values text[] := ARRAY(SELECT coalesce(btrim(u.x), '') FROM unnest(p_values) WITH ORDINALITY u(x, n) ORDER BY u.n);
    v_specials jsonb;
    v_bad record;
BEGIN
    SerialObject := '';
    SpecialScruple := 0;
    IF p_object IS NULL OR NOT EXISTS (SELECT 1 FROM unnest(v_values) x WHERE x <> '') THEN
        RETURN;
    END IF;
    -- The group's per-row specials in order, each with the line's value.
    SELECT coalesce(jsonb_agg(to_jsonb(s) || jsonb_build_object('value', coalesce(v_values[s.k], ''))), '[]')
      INTO v_specials
      FROM (SELECT g.RNSpecial AS rnspecial, n.SpecialName AS specialname, n.IndexKind AS indexkind,
                   n.MinValue AS minvalue, n.MaxValue AS maxvalue, g.IsCompulsory AS iscompulsory,
                   g.ControlStock AS controlstock, (row_number() OVER (ORDER BY g.Priority, g.RNSpecial))::integer AS k
              FROM Clr.Tbl_DefineGroupObjectSpec g
              JOIN Clr.Tbl_NewDefineSpecial n ON n.Company = g.Company AND n.RecNo = g.RNSpecial
             WHERE g.Company = p_company AND g.SpecType = 2
               AND g.RNGroup = (SELECT o.RNGroup FROM Tbl_Clr_GroupObject o
                                 WHERE o.Company = p_company AND o.RNObject = p_object LIMIT 1)) s;
    IF v_specials = '[]' THEN
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM generate_subscripts(v_values, 1) i
                WHERE i > jsonb_array_length(v_specials) AND v_values[i] <> '') THEN
        Refusal := 'ویژگی های ردیف بیش از ویژگی های کالا است.';
        RETURN;
    END IF;
    SELECT t.* INTO v_bad FROM jsonb_to_recordset(v_specials) t(k integer, specialname text, indexkind integer,
                                                                  iscompulsory integer, value text)
     WHERE t.iscompulsory = 1 AND t.indexkind NOT IN (7, 8) AND (t.value = '' OR (t.indexkind = 5 AND t.value = '0'))
     ORDER BY t.k LIMIT 1;
    IF FOUND THEN
        Refusal := v_bad.specialname || ' ویژگی اجباری است.';
        RETURN;
    END IF;
    SELECT t.* INTO v_bad FROM jsonb_to_recordset(v_specials) t(k integer, specialname text, indexkind integer,
                                                                  minvalue numeric, maxvalue numeric, value text)
     WHERE t.indexkind IN (1, 2) AND t.value <> ''
       AND CASE WHEN t.value !~ '^-?[0-9]+(\.[0-9]+)?$' THEN true
                WHEN coalesce(t.minvalue, 0) = 0 AND coalesce(t.maxvalue, 0) = 0 THEN false
                ELSE t.value::numeric NOT BETWEEN coalesce(t.minvalue, 0) AND coalesce(t.maxvalue, 0) END
     ORDER BY t.k LIMIT 1;
    IF FOUND THEN
        Refusal := 'مقدار ' || v_bad.specialname || ' در بازه معرفی شده نمی باشد.';
        RETURN;
    END IF;
    SELECT jsonb_agg(jsonb_build_object('RNSpecial', t.rnspecial, 'Value', t.value) ORDER BY t.k),
           coalesce(string_agg('<<' || t.value || '>>', '' ORDER BY t.k)
                        FILTER (WHERE t.controlstock = 1 AND t.indexkind <> 7), ''),
           CASE WHEN bool_or(t.indexkind = 7) THEN 1 ELSE 0 END
      INTO Specials, SerialObject, SpecialScruple
      FROM jsonb_to_recordset(v_specials) t(k integer, rnspecial integer, indexkind integer, controlstock integer,
                                            value text);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CountLineSpecials(integer, integer, text[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_CountLineSpecials IS
    'The special set, attribute text and refusal of a count entry line''s special values. Called by Clr.Fun_CountEntryLines and Clr.Fun_CountEntrySpecials.';
