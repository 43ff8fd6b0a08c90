-- The next plaque of a style after p_after (the one the same save gave last, empty for none), for the
-- caller that holds the company's plaque lock: 1 by hand, the numbers after the typed one that no asset
-- holds; 2 one past the company's largest numeric plaque; 3 the group's code followed by one past the
-- largest number after it within the group. Left-padded to the length (style 3: the part after the code).
-- Plaques that are not numbers do not count. Kind 1 plaques, 2 secondary plaques.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_NextPlaque(p_company integer, p_kind integer, p_style integer, p_group integer,
                                                 p_length integer, p_after text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_code text := '';
    v_next numeric;
    v_text text;
BEGIN
    IF p_style = 1 THEN
        IF coalesce(p_after, '') !~ '^[0-9]+$' THEN
            RETURN NULL;
        END IF;
        v_next := p_after::numeric + 1;
        LOOP
            v_text := lpad(v_next::text, greatest(p_length, length(v_next::text)), '0');
            EXIT WHEN NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaqueClaim c
                                   WHERE c.Company = p_company AND c.Kind = p_kind AND c.Plaque = v_text);
            v_next := v_next + 1;
        END LOOP;
        RETURN v_text;
    END IF;
    IF p_style = 3 THEN
        SELECT s.Code INTO v_code FROM Tbl_Ass_SpeciesAsset s WHERE s.Company = p_company AND s.RecNo = p_group;
        v_code := coalesce(v_code, '');
    ELSIF p_style <> 2 THEN
        RETURN NULL;
    END IF;
    SELECT max(substr(c.Plaque, length(v_code) + 1)::numeric) INTO v_next
      FROM Tbl_Ass_PlaqueClaim c
     WHERE c.Company = p_company AND c.Kind = p_kind AND left(c.Plaque, length(v_code)) = v_code
       AND substr(c.Plaque, length(v_code) + 1) ~ '^[0-9]+$'
       AND (p_style = 2 OR EXISTS (SELECT 1 FROM Tbl_Ass_AssetModify m
                                    WHERE m.Company = c.Company AND m.RefRecNo = c.RefAsset AND m.RNGroup = p_group));
    v_next := coalesce(v_next, 0) + 1;
    RETURN v_code || lpad(v_next::text, greatest(p_length - length(v_code), length(v_next::text)), '0');
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_NextPlaque(integer, integer, integer, integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_NextPlaque IS
    'The next plaque of a numbering style under the company''s plaque lock. Called by dbo.SP_Ass_SaveAcquisition.';
