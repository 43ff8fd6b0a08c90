-- The header of a stored sale document of the session's company that the user may view there, as jsonb by
-- its columns (as the window loads it), without the amounts the user may not see; null when there is none.
CREATE OR REPLACE FUNCTION Sal.Fun_DocumentHeader(p_recno integer, p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    RETURN (SELECT to_jsonb(h) - Sal.Fun_HiddenAmountColumns('sal.tbl_headdocument')
              FROM Sal.Tbl_HeadDocument h
             WHERE h.Company = v_actor.Company AND h.RecNo = p_recno
               AND Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'view'));
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DocumentHeader(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DocumentHeader(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DocumentHeader IS
    'A stored sale document''s header as jsonb, for a user who may view it, amounts only with right 3341. Called by the sale document window''s load.';
