-- The subscription name of a sender row of the caller's company, the caller holding the right.
CREATE OR REPLACE FUNCTION Rep.Fun_SubscriptionOf(p_recno integer, p_right integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Rep.Tbl_ServerSender%ROWTYPE;
    v_self smallint;
BEGIN
    SELECT * INTO v_row FROM Rep.Tbl_ServerSender s WHERE s.RecNo = p_recno
       AND s.Company = Rep.Fun_CallerCompany(p_right, s.Company);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرستنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT s.ServerCode INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = v_row.Company AND s.Self = 1;
    RETURN Rep.Fun_SlotName(v_row.Company, v_row.PublisherCode, v_row.ServerCode, v_self);
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_SubscriptionOf(integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_SubscriptionOf IS
    'The subscription of a sender row of the caller''s company, the caller holding the right. Called by the subscription functions.';
