-- Deletes the instalment schedule of a sale document of the session's company, under right 3278; the
-- rows' trigger keeps the schedule of a held document. Returns the rows deleted.
CREATE OR REPLACE FUNCTION Sal.SP_DeletePayMent(p_company integer, p_ref integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_doc record;
    v_count integer;
BEGIN
    PERFORM Sal.SP_RequireSaleRight(p_company, 3278);
    SELECT * INTO v_doc FROM Sal.Fun_PayMentDocument(p_company, p_ref, true);
    DELETE FROM Sal.Tbl_PayMent WHERE Company = p_company AND RefRecNo = p_ref;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeletePayMent(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeletePayMent(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeletePayMent IS
    'Deletes the instalment schedule of a sale document (right 3278). Called by the instalments window.';
