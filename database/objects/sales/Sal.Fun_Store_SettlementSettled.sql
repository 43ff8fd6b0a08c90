-- Whether a shop settlement's document is settled (status 2 or more): its header and lines then stay as
-- they settled it. The document's row is held FOR SHARE to the commit, so that a confirmation at the same
-- moment waits for the writer of a line and then finds what it wrote, or goes first and is seen.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_SettlementSettled(p_company integer, p_settlement integer)
RETURNS boolean LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_status smallint;
BEGIN
    SELECT d.IndexStatus INTO v_status
      FROM Tbl_RecieveAndClearing s
      JOIN Sal.Tbl_Store_HeadDocument d ON d.Company = s.Company AND d.Id = s.Id_StoreHead
     WHERE s.Company = p_company AND s.Id = p_settlement
       FOR SHARE OF d;
    RETURN coalesce(v_status >= 2, false);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_SettlementSettled(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_Store_SettlementSettled IS
    'Whether a shop settlement''s document is settled, holding the document''s row. Called by the settlement triggers.';
