-- 1 while a warehouse document's replication to the other servers is incomplete, else 0: the database is
-- replicated (this server's own key range is switched on, Main.Fun_ServerKeyRange) and an active other
-- server of the company has no record (Rep.Tbl_DocumentReplica) of the document as it is now (its sum,
-- Clr.Fun_DocumentSum): never reached, or changed here since. Without replication, 0. A server the
-- transport has reported nothing on yet is not waited for, so that a database whose servers are defined
-- before any transport records them can still be priced.
CREATE OR REPLACE FUNCTION Clr.Fun_DocumentCheckSum(p_recno integer, p_company integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN CASE WHEN EXISTS (SELECT 1 FROM Main.Fun_ServerKeyRange(p_company, 'dbo'))
                     AND EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s
                                  WHERE s.Company = p_company AND s.Active = 1 AND s.Self = 0
                                    AND EXISTS (SELECT 1 FROM Rep.Tbl_DocumentReplica a
                                                 WHERE a.Company = s.Company AND a.RNServer = s.RecNo)
                                    AND NOT EXISTS (SELECT 1 FROM Rep.Tbl_DocumentReplica r
                                                     WHERE r.Company = s.Company AND r.RNServer = s.RecNo
                                                       AND r.RecNo = p_recno
                                                       AND r.CheckSum = Clr.Fun_DocumentSum(p_company, p_recno)))
                THEN 1 ELSE 0 END;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_DocumentCheckSum(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_DocumentCheckSum IS
    'Whether a warehouse document has yet to reach, as it is, every other server of the company. Called by Clr.Fun_PricingChecks.';
