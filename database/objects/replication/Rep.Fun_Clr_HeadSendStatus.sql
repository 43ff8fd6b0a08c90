-- The replication hold of a warehouse document's header (0 when it has none), for its lines.
CREATE OR REPLACE FUNCTION Rep.Fun_Clr_HeadSendStatus(p_company integer, p_recno integer)
RETURNS smallint LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((SELECT h.StatusSend FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_recno), 0)::smallint
$$;
REVOKE ALL ON FUNCTION Rep.Fun_Clr_HeadSendStatus(integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_Clr_HeadSendStatus IS
    'The replication hold of a warehouse document''s header. Called by Rep.Trg_Clr_SendStatus.';
