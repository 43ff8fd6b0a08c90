-- Before another module's export writes treasury documents of the kinds p_kinds for the session's user:
-- refuses at once, naming every kind whose new right (Exr.Tbl_DocumentKindRights) the user lacks and where
-- the administrator gives it, instead of the save's refusal of the first one without a name. The save
-- (Exr.SP_SaveDocument) still holds each right; both read the rights as they are now, so a right given
-- meanwhile counts at once. The installation role holds every right.
CREATE OR REPLACE FUNCTION Exr.SP_RequireKindRights(p_company integer, p_kinds integer[])
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    v_missing integer[];
    v_names text;
    v_places text;
BEGIN
    IF v_user = 0 THEN
        RETURN;
    END IF;
    SELECT array_agg(k.NewRight ORDER BY k.IndexDocument),
           string_agg('«' || coalesce(btrim(p.acName), k.IndexDocument::text) || '»', ' و ' ORDER BY k.IndexDocument),
           string_agg(Main.Fun_RightPlace(k.NewRight), ' ' ORDER BY k.IndexDocument)
      INTO v_missing, v_names, v_places
      FROM Exr.Tbl_DocumentKindRights k
      LEFT JOIN Main.Tbl_SystemActionForms r ON r.RecNo = k.NewRight
      LEFT JOIN Main.Tbl_SystemActionForms p ON p.RecNo = r.acParent
     WHERE k.IndexDocument = ANY (p_kinds) AND k.NewRight IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                        WHERE a.Company = p_company AND a.UserID = v_user AND a.StateIndex = k.NewRight);
    IF v_missing IS NULL THEN
        RETURN;
    END IF;
    RAISE EXCEPTION '%', 'اجازه ثبت ' || v_names || ' در خزانه داری را ندارید. ' || v_places
        || ' از مدیر سیستم بخواهید ' || CASE WHEN cardinality(v_missing) > 1 THEN 'آنها' ELSE 'آن' END
        || ' را به شما بدهد.'
        USING ERRCODE = 'insufficient_privilege', DETAIL = format('rights %s', array_to_string(v_missing, ', '));
END $$;
REVOKE ALL ON FUNCTION Exr.SP_RequireKindRights(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_RequireKindRights IS
    'Refuses the session user an export into treasury kinds whose new rights it lacks, naming each and where it is given. Called by dbo.SP_ExportRecieveAndRefindToExrSystem, dbo.SP_ExportSaleDocumentsToExrSystem and Exr.SP_ExportShopSettlement.';
