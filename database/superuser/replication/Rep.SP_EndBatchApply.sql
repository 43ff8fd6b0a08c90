-- Ends the replication origin's session a batch applied under (Rep.SP_ApplyBatch), once its transaction
-- committed, so that later transactions of the connection are not taken for the sender's.
CREATE OR REPLACE FUNCTION Rep.SP_EndBatchApply()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF pg_replication_origin_session_is_setup() THEN
        PERFORM pg_replication_origin_session_reset();
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_EndBatchApply() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_EndBatchApply() TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_EndBatchApply IS
    'Ends the replication origin session of an applied batch. Called by the batch window after the batch committed.';
