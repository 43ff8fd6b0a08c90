-- Takes back a tag's numbers (right 1293) under the tag's lock: refused once the tag is counted or has
-- none; its rows lose their numbers and the tag its issue date.
DROP FUNCTION IF EXISTS Clr.SP_DeleteTagNumbers(integer, integer);
CREATE FUNCTION Clr.SP_DeleteTagNumbers(p_header integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_tag record;
    v_name text;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    v_tag := Clr.Fun_LockedTag(v_actor.Company, p_header);
    SELECT c.NameCellar INTO v_name FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_actor.Company AND c.RecNo = v_tag.RNCellar;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header
                  AND d.Tag > 0 AND (d.PriValue1 IS NOT NULL OR d.ForValue1 IS NOT NULL)) THEN
        RAISE EXCEPTION '%', 'برای انبار "' || v_name || '" شمارش انجام شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header
                      AND d.Tag > 0) THEN
        RAISE EXCEPTION '%', 'برای انبار "' || v_name || '" تگ صادر نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Clr_DetailSupplyTag d SET Tag = 0 WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header;
    UPDATE Tbl_Clr_HeadSupplyTag t SET Date = NULL WHERE t.Company = v_actor.Company AND t.RecNo = p_header;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteTagNumbers(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteTagNumbers(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteTagNumbers IS
    'Takes back the numbers of a stock-taking tag. Called by the tag preparation window.';
