-- Stamps the service purchase documents p_recnos, just written to a transfer file, and their rows with this
-- server's transfer key (the company's code), where they carry none yet: a stamp once written stays, so the
-- receiver tells a first send from a repeated one. Only documents the session user may read (their
-- issuers, dbo.Fun_Buy_ViewableIssuers); the user needs no right to edit them, as the stamp changes nothing
-- of what they hold. The installation role names the company. Result: the documents stamped.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_StampSent(p_recnos integer[], p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_docs integer[];
    v_count integer;
BEGIN
    SELECT coalesce(array_agg(h.RecNo ORDER BY h.RecNo), '{}') INTO v_docs
      FROM Tbl_Buy_HeadDocument h
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (p_recnos)
       AND (v_actor.UserID = 0 OR h.IssuantID = ANY (dbo.Fun_Buy_ViewableIssuers()));
    PERFORM Main.SP_SwitchRule('TableRights.dbo.' || t, true)
       FROM unnest(ARRAY['tbl_buy_headdocument', 'tbl_buy_detaildocument']) t;
    UPDATE Tbl_Buy_HeadDocument h SET RegistryKey = v_actor.Company
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_docs) AND h.RegistryKey IS NULL;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    UPDATE Tbl_Buy_DetailDocument d SET DRegistryKey = v_actor.Company
     WHERE d.Company = v_actor.Company AND d.RefRecNo = ANY (v_docs) AND d.DRegistryKey IS NULL;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.' || t, false)
       FROM unnest(ARRAY['tbl_buy_headdocument', 'tbl_buy_detaildocument']) t;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_StampSent(integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_StampSent(integer[], integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_StampSent IS
    'Stamps sent service purchase documents and their rows with the transfer key. Called by BuyTransfer::fSendDocuments.';
