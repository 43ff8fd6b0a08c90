-- Whether a warehouse document is priced automatically from the priced stock card (1) or by hand from its
-- own price rows (0), by its kind and base kind (1000: no base; a warehouse kind is above 1000 and at most
-- 1160): purchases are priced by hand, most receipts by hand unless based on a warehouse document, a
-- surplus (1012) as its header says, everything else automatically. p_company's waste setting decides the
-- waste receipt (1011).
-- PL/pgSQL so that the session keeps the plan: an SQL function with a search_path of its own is planned again
-- by each statement that calls it (0.07 ms a call).
CREATE OR REPLACE FUNCTION Clr.Fun_AutoPrice(p_company integer, p_kind integer, p_base integer, p_header integer)
RETURNS smallint LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT CASE WHEN CASE
        WHEN p_kind IN (1002, 1003, 1015, 1167, 1168, 1169) THEN true
        WHEN p_kind IN (1001, 1006, 1007, 1008, 1010, 1045, 1081, 1082, 1083) THEN NOT w.Warehouse
        WHEN p_kind IN (1004, 1005) THEN NOT w.Warehouse OR p_base IN (1013, 1014)
        WHEN p_kind = 1011 THEN NOT w.Warehouse
             OR coalesce((SELECT m.ClrIndexImWastage FROM Main.Tbl_SystemManager m WHERE m.Company = p_company), 1) = 2
        WHEN p_kind = 1012 THEN coalesce(p_header, 0) = 0
        ELSE false END THEN 0 ELSE 1 END::smallint
      FROM (SELECT coalesce(p_base, 1000) > 1000 AND coalesce(p_base, 1000) <= 1160 AS Warehouse) w);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_AutoPrice(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_AutoPrice(integer, integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_AutoPrice IS
    'Whether a warehouse document is priced automatically, by its kind and base. Called by dbo.SP_Clr_SaveDocument and the document window.';
