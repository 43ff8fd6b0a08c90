-- Removes the publication of a publication of the session's company (right 4008). Its receivers' slots
-- stay until their rows are dropped; they send nothing more.
CREATE OR REPLACE FUNCTION Rep.SP_RemovePublisher(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_pub Rep.Tbl_DefinePublisher%ROWTYPE;
BEGIN
    SELECT * INTO v_pub FROM Rep.Tbl_DefinePublisher p
     WHERE p.RecNo = p_recno AND p.Company = Rep.Fun_CallerCompany(4008, p.Company) FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'منتشر کننده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    v_company := v_pub.Company;
    IF v_pub.TwoWay = 1 THEN
        PERFORM Rep.SP_DropReplicationSet(Rep.Fun_PublicationName(v_company, v_pub.PublisherCode));
    ELSIF EXISTS (SELECT 1 FROM pg_publication WHERE pubname = Rep.Fun_PublicationName(v_company, v_pub.PublisherCode)) THEN
        EXECUTE format('DROP PUBLICATION %I', Rep.Fun_PublicationName(v_company, v_pub.PublisherCode));
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.rep.tbl_definepublisher', true);
    PERFORM Main.SP_SwitchRule('rep.install', true);
    UPDATE Rep.Tbl_DefinePublisher p SET Install = 0 WHERE p.Company = v_company AND p.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('rep.install', false);
    PERFORM Main.SP_SwitchRule('TableRights.rep.tbl_definepublisher', false);
END $$;
REVOKE ALL ON FUNCTION Rep.SP_RemovePublisher(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_RemovePublisher(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_RemovePublisher IS
    'Drops the PostgreSQL publication of a publication of the session''s company (right 4008). Called by the publication window.';
