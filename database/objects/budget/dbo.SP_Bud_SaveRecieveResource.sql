-- Saves the session's resource forecast list (its temporary table Tbl_Bud_TempRecieveResource) through
-- dbo.SP_Bud_SaveRecieveRows, whose header states the rules. Runs with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveRecieveResource(p_company integer, p_period integer, p_centre integer, p_kind integer,
                                  p_arm integer)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    RETURN dbo.SP_Bud_SaveRecieveRows(true, p_company, p_period, p_centre, p_kind, p_arm);
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveRecieveResource(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveRecieveResource IS
    'Saves the session''s resource forecast list. Called by TForm_Bud_EstimateResource.';
