-- The serial of each of an item's goods rows that carries one, in the warehouses the user may view, for the
-- serial column of the money stock card (whose lines name their document row). Needs right 1238; company from
-- the session.
DROP FUNCTION IF EXISTS Clr.Fun_CardexRowSerials(integer, integer);
CREATE FUNCTION Clr.Fun_CardexRowSerials(p_object integer, p_company integer DEFAULT NULL)
RETURNS TABLE (DRecNo integer, SerialObject varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Clr.SP_RequireRight(1238);
    RETURN QUERY
    SELECT d.DRecNo, d.SerialObject::varchar
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_company AND d.RNObject = p_object
       AND d.DRNCellar IN (SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) c)
       AND nullif(btrim(d.SerialObject), '') IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexRowSerials(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexRowSerials(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CardexRowSerials IS
    'The serials of an item''s goods rows the user may view, for the money stock card''s serial column. Called by TForm_Clr_CardexPrice (warehouse/reports).';
