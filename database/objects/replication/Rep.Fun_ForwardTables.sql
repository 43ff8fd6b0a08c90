-- Forwarding of what this server receives, for one receiver row (right 4017): PostgreSQL 15 publishes
-- again every change a subscription applies here, so what a sender's subscription brings reaches the
-- receiver exactly for the tables the receiver's publication holds; a two-way sender's pglogical
-- subscription is made with forward_origins '{}' and passes nothing on. One row per sender row of the
-- company on another server than the receiver's and per table its subscription takes (none for a two-way
-- sender or one not subscribed yet), with whether the receiver's publication lists the table and whether
-- that publication is installed.
CREATE OR REPLACE FUNCTION Rep.Fun_ForwardTables(p_receiver integer)
RETURNS TABLE (RefSender integer, ServerCode integer, ServerDes text, ServerName text, PublisherCode integer,
               TwoWay boolean, RefTable integer, TableTitle text, Listed boolean, Installed boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_receiver Rep.Tbl_ServerReceiver%ROWTYPE;
    v_self integer;
BEGIN
    SELECT * INTO v_receiver FROM Rep.Tbl_ServerReceiver r
     WHERE r.RecNo = p_receiver AND r.Company = Rep.Fun_CallerCompany(4017, r.Company);
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'گیرنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT s.ServerCode INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = v_receiver.Company AND s.Self = 1;
    RETURN QUERY
    SELECT s.RecNo, s.ServerCode::integer, d.ServerDes::text, CASE WHEN Main.Fun_HasAnyRight('{4009, 4029, 4039}') THEN d.ServerName::text END, s.PublisherCode::integer,
           s.TwoWay = 1, t.RecNo, t.Title::text,
           t.RecNo IS NOT NULL AND EXISTS (SELECT 1 FROM Rep.Tbl_TablePublisher tp WHERE tp.Company = p.Company
                                              AND tp.RefPublisher = p.RecNo AND tp.RefTable = t.RecNo),
           coalesce(p.Install = 1, false)
      FROM Rep.Tbl_ServerSender s
      LEFT JOIN Rep.Tbl_DefineServer d ON d.Company = s.Company AND d.ServerCode = s.ServerCode
      LEFT JOIN Rep.Tbl_DefinePublisher p ON p.Company = v_receiver.Company
                                         AND p.PublisherCode = v_receiver.PublisherCode
      LEFT JOIN LATERAL (
          SELECT dt.RecNo, coalesce(dt.Title, dt.TableName) AS Title
            FROM pg_subscription sub
            JOIN pg_subscription_rel sr ON sr.srsubid = sub.oid
            JOIN pg_class c ON c.oid = sr.srrelid
            JOIN pg_namespace n ON n.oid = c.relnamespace
            JOIN Main.Tbl_DicTable dt ON lower(dt.SchemaName) = n.nspname AND lower(dt.TableName) = c.relname
           WHERE s.TwoWay = 0 AND sub.subname = Rep.Fun_SlotName(s.Company, s.PublisherCode, s.ServerCode, v_self)
      ) t ON true
     WHERE s.Company = v_receiver.Company AND s.ServerCode <> v_receiver.ServerCode
     ORDER BY s.RecNo, t.RecNo;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_ForwardTables(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_ForwardTables(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_ForwardTables IS
    'What a receiver gets of the changes this server receives from each sender. Called by the log-join window.';
