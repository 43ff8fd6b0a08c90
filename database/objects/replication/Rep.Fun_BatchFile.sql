-- The content of a batch file for an offline receiver row: the batches from p_from to p_to with their
-- changes in commit order, and what the receiving server checks them against (company, this server's
-- code, the publication). The window signs it before writing. Right 4022.
CREATE OR REPLACE FUNCTION Rep.Fun_BatchFile(p_receiver integer, p_from integer, p_to integer)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Rep.Tbl_ServerReceiver%ROWTYPE;
    v_server integer;
BEGIN
    SELECT * INTO v_row FROM Rep.Tbl_ServerReceiver r WHERE r.RecNo = p_receiver
       AND r.Company = Rep.Fun_CallerCompany(4022, r.Company);
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'گیرنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT s.ServerCode INTO v_server FROM Rep.Tbl_DefineServer s WHERE s.Company = v_row.Company AND s.Self = 1;
    RETURN jsonb_build_object(
        'format', 'TarvanelBatch', 'version', 1, 'company', v_row.Company, 'server', v_server,
        'receiver', v_row.ServerCode, 'publisher', v_row.PublisherCode,
        'batches', coalesce((SELECT jsonb_agg(jsonb_build_object('ranking', b.Ranking, 'minlog', b.MinLog::text,
                                                                 'maxlog', b.MaxLog::text) ORDER BY b.Ranking)
                               FROM Rep.Tbl_BatchReceiver b
                              WHERE b.Company = v_row.Company AND b.RefReceiver = v_row.RecNo
                                AND b.Ranking BETWEEN p_from AND p_to), '[]'),
        'changes', coalesce((SELECT jsonb_agg(jsonb_build_object('lsn', r.Lsn::text, 'kind', r.Kind,
                                                                 'schema', r.SchemaName, 'table', r.TableName,
                                                                 'new', r.NewRow, 'old', r.OldRow)
                                              ORDER BY b.Ranking, r.Seq)
                               FROM Rep.Tbl_BatchReceiver b
                               JOIN Rep.Tbl_BatchReceiverRow r ON r.Company = b.Company AND r.RefBatch = b.RecNo
                              WHERE b.Company = v_row.Company AND b.RefReceiver = v_row.RecNo
                                AND b.Ranking BETWEEN p_from AND p_to), '[]'));
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_BatchFile(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_BatchFile(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_BatchFile IS
    'The content of the batch file of an offline receiver''s batches p_from to p_to (right 4022). Called by the batch window.';
