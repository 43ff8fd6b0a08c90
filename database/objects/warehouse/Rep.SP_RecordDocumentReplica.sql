-- Records that warehouse documents have reached another server of the company as they are now (their sums,
-- Clr.Fun_DocumentSum): the replication calls it when that server confirms them. The server must be an
-- active server of the company other than this one; documents of another company are passed over.
-- The installation's own: no user's role may say what another server holds. Returns how many were recorded.
CREATE OR REPLACE FUNCTION Rep.SP_RecordDocumentReplica(p_company integer, p_server integer, p_recnos integer[])
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s
                    WHERE s.Company = p_company AND s.RecNo = p_server AND s.Active = 1 AND s.Self = 0) THEN
        RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = 'سرور انتشار فعال دیگری با این شماره تعریف نشده است.';
    END IF;
    INSERT INTO Rep.Tbl_DocumentReplica (Company, RNServer, RecNo, CheckSum)
    SELECT p_company, p_server, h.RecNo, Clr.Fun_DocumentSum(p_company, h.RecNo)
      FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = ANY (p_recnos)
    ON CONFLICT (Company, RecNo, RNServer) DO UPDATE SET CheckSum = excluded.CheckSum, RecordedAt = now();
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_RecordDocumentReplica(integer, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Rep.SP_RecordDocumentReplica IS
    'Records that warehouse documents reached another server as they are. Called by the replication (not built yet) as the installation.';
