-- The plaques typed on an asset document as they are stored: where the company's settings have plaques
-- typed (style 1) the main one is required and both are padded with zeros to the set length. Other styles
-- leave them for the numbering. p_prefix starts the refusal's message (the establishment asks with "لطفا ").
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_TypedPlaques(p_company integer, p_plaque text, p_sec text, p_prefix text,
                                                    OUT Plaque text, OUT SecPlaque text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_set record := dbo.Fun_Ass_Settings(p_company);
BEGIN
    Plaque := p_plaque;
    SecPlaque := p_sec;
    IF v_set.StylePlaque = 1 AND Plaque IS NULL THEN
        RAISE EXCEPTION '%', p_prefix || 'شماره پلاک را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_set.StylePlaque = 1 THEN
        Plaque := lpad(Plaque, greatest(v_set.LenPlaque, length(Plaque)), '0');
    END IF;
    IF v_set.StyleSecPlaque = 1 AND SecPlaque IS NOT NULL THEN
        SecPlaque := lpad(SecPlaque, greatest(v_set.LenSecPlaque, length(SecPlaque)), '0');
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_TypedPlaques(integer, text, text, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_TypedPlaques IS
    'Requires and pads typed plaques by the company''s settings. Called by the acquisition and establishment saves.';
