-- The person's WorkStart, WorkEnd and ActivePersonel from the latest work period: 0 while it runs, 1 once
-- it has an end; the empty dates and 0 when no period is left.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SetWorkDates(p_company integer, p_person varchar)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_empty_date constant text := '    /  /  ';
    v_s text;
    v_e text;
BEGIN
    SELECT SDate, EDate INTO v_s, v_e FROM Tbl_Fee_EffectiveDate
     WHERE Company = p_company AND PersonelCode = p_person ORDER BY CodeOrder DESC LIMIT 1;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definepersonel', true);
    UPDATE Tbl_Fee_DefinePersonel
       SET WorkStart = coalesce(v_s, c_empty_date), WorkEnd = coalesce(v_e, c_empty_date),
           ActivePersonel = CASE WHEN v_s IS NULL OR coalesce(v_e, c_empty_date) = c_empty_date THEN 0 ELSE 1 END
     WHERE Company = p_company AND PersonelCode = p_person;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definepersonel', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SetWorkDates(integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_SetWorkDates IS
    'Sets the person''s work dates and active flag from the latest work period. Called by the insurance form''s save and delete.';
