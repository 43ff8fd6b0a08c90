-- What a shop document's view actions open, read as the caller: p_what 1 the sale document it was sent as
-- (right 3102), 2 the first warehouse delivery note of that sale document (right 3105). No row when there is
-- none or the caller may not read it.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_LinkedDocument(p_id integer, p_what integer)
RETURNS TABLE (RecNo integer, IndexDocument integer, RefForm integer, RefProcess integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(CASE p_what WHEN 1 THEN 3102 ELSE 3105 END) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_what = 1 THEN
        RETURN QUERY
        SELECT s.RecNo, s.IndexDocument, s.RefForm, s.RefProcess
          FROM Sal.Tbl_Store_HeadDocument h
          JOIN Sal.Tbl_HeadDocument s ON s.Company = h.Company AND s.RecNo = h.AdvertNo
         WHERE h.Company = v_company AND h.Id = p_id;
    ELSE
        RETURN QUERY
        SELECT w.RecNo, w.IndexDocument, NULL::integer, NULL::integer
          FROM Sal.Tbl_Store_HeadDocument h
          JOIN Tbl_Clr_HeadDocument w ON w.Company = h.Company AND w.RefSale = h.AdvertNo
         WHERE h.Company = v_company AND h.Id = p_id AND w.IndexDocument IN (1124, 1044)
         ORDER BY w.RecNo
         LIMIT 1;
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_LinkedDocument(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_LinkedDocument IS
    'The sale document or warehouse delivery a shop document leads to. Called by StoreSendData::fLinked.';
