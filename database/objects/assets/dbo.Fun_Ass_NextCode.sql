-- The next code of a tree node under a prefix: one above the largest number after the prefix among the
-- codes of the prefix node's children, left-padded to the width. The caller holds the
-- tree's lock (dbo.SP_Ass_SaveSpecies, dbo.SP_Ass_SavePlace), so two savers never get one code.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_NextCode(p_company integer, p_table text, p_prefix text, p_width integer,
                                               p_except integer)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_max bigint;
    v_next text;
    v_free boolean;
BEGIN
    IF p_table NOT IN ('tbl_ass_speciesasset', 'tbl_ass_placeasset') THEN
        RAISE EXCEPTION 'no tree %', p_table USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- Only the prefix node's own children count, each by all it adds to the prefix: with a level of no
    -- width (a place under the root, whose code already takes the set length) every further child would
    -- otherwise take the first one's code again.
    EXECUTE format('SELECT max(CASE WHEN substr(c.Code, $2 + 1) ~ ''^[0-9]{1,18}$'' THEN substr(c.Code, $2 + 1)::bigint ELSE 0 END)'
                   ' FROM %1$I c WHERE c.Company = $1 AND left(c.Code, $2) = $4 AND c.RecNo <> $5'
                   ' AND c.Child = coalesce((SELECT p.RecNo FROM %1$I p WHERE p.Company = $1 AND p.Code = $4 AND $2 > 0), 0)',
                   p_table)
      INTO v_max USING p_company, length(p_prefix), p_width, p_prefix, coalesce(p_except, 0);
    -- A level without width makes codes that another level makes as well (the eleventh child of 01 and the
    -- first of 011 would both be 0111): such a number is passed over, so no two nodes share a code.
    LOOP
        v_max := coalesce(v_max, 0) + 1;
        v_next := p_prefix || lpad(v_max::text, greatest(p_width, length(v_max::text)), '0');
        EXECUTE format('SELECT NOT EXISTS (SELECT 1 FROM %I c WHERE c.Company = $1 AND c.Code = $2 AND c.RecNo <> $3)',
                       p_table)
          INTO v_free USING p_company, v_next, coalesce(p_except, 0);
        EXIT WHEN v_free;
    END LOOP;
    RETURN v_next;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_NextCode(integer, text, text, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_NextCode IS
    'The next code of a kind, group or place under its parent''s code. Called by dbo.SP_Ass_SaveSpecies and dbo.SP_Ass_SavePlace under the tree''s lock.';
