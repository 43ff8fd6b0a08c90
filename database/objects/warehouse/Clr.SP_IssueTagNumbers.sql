-- Numbers a tag's rows (right 1293) in one statement under the tag's lock and the shared numbering lock:
-- items that are not serial items, in item-code order (or, by place, those stored in the tag's place),
-- 1, 2, 3 ...; the tag takes the issue date. Refused once numbered or counted. Returns the rows numbered.
DROP FUNCTION IF EXISTS Clr.SP_IssueTagNumbers(integer, boolean, text, integer);
CREATE FUNCTION Clr.SP_IssueTagNumbers(p_header integer, p_by_place boolean, p_date text,
                                       p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_tag record;
    v_name text;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    v_tag := Clr.Fun_LockedTag(v_actor.Company, p_header);
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_detailsupplytag.tag'));
    SELECT c.NameCellar INTO v_name FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_actor.Company AND c.RecNo = v_tag.RNCellar;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header
                  AND d.Tag > 0 AND (d.PriValue1 IS NOT NULL OR d.ForValue1 IS NOT NULL)) THEN
        RAISE EXCEPTION '%', 'برای انبار "' || v_name || '" شمارش انجام شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header
                  AND d.Tag > 0) THEN
        RAISE EXCEPTION '%', 'تگ انبار "' || v_name || '" صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        RAISE EXCEPTION 'تاریخ وارد شده نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Clr_DetailSupplyTag d SET Tag = n.Tag
      FROM (SELECT r.DRecNo, row_number() OVER (ORDER BY o.CodeObject, r.DRecNo) AS Tag
              FROM Tbl_Clr_DetailSupplyTag r
              JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
             WHERE r.Company = v_actor.Company AND r.RefRecNo = p_header AND coalesce(o.Serial, 0) = 0
               AND (NOT p_by_place OR EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject x
                                               WHERE x.Company = r.Company AND x.RNPhysical = v_tag.RNPhysical
                                                 AND x.RNObject = r.RNObject))) n
     WHERE d.Company = v_actor.Company AND d.DRecNo = n.DRecNo;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    UPDATE Tbl_Clr_HeadSupplyTag t SET Date = p_date WHERE t.Company = v_actor.Company AND t.RecNo = p_header;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_IssueTagNumbers(integer, boolean, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_IssueTagNumbers(integer, boolean, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_IssueTagNumbers IS
    'Issues the tag numbers of a stock-taking tag. Called by the tag preparation window.';
