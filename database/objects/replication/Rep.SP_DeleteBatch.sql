-- Deletes the last batch of a receiver row (p_receiving false: on the sending server, right 4024, with the
-- rows it kept) or of a sender row (true: on the receiving server, right 4028). Only the record goes: the
-- slot does not move back and applied changes stay, so the next batch starts after it.
CREATE OR REPLACE FUNCTION Rep.SP_DeleteBatch(p_receiving boolean, p_batch integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_owner integer;
    v_ranking integer;
BEGIN
    IF p_receiving THEN
        SELECT b.Company, b.RefSender, b.Ranking INTO v_company, v_owner, v_ranking FROM Rep.Tbl_BatchSender b
         WHERE b.RecNo = p_batch AND b.Company = Rep.Fun_CallerCompany(4028, b.Company) FOR UPDATE;
    ELSE
        SELECT b.Company, b.RefReceiver, b.Ranking INTO v_company, v_owner, v_ranking FROM Rep.Tbl_BatchReceiver b
         WHERE b.RecNo = p_batch AND b.Company = Rep.Fun_CallerCompany(4024, b.Company) FOR UPDATE;
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'بچ یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF (p_receiving AND EXISTS (SELECT 1 FROM Rep.Tbl_BatchSender b WHERE b.Company = v_company
                                   AND b.RefSender = v_owner AND b.Ranking > v_ranking))
       OR (NOT p_receiving AND EXISTS (SELECT 1 FROM Rep.Tbl_BatchReceiver b WHERE b.Company = v_company
                                          AND b.RefReceiver = v_owner AND b.Ranking > v_ranking)) THEN
        RAISE EXCEPTION '%', 'بعد از رکورد انتخابی رکورد ایجاد شده است.' USING ERRCODE = 'TS003';
    END IF;
    IF p_receiving THEN
        DELETE FROM Rep.Tbl_BatchSender b WHERE b.Company = v_company AND b.RecNo = p_batch;
    ELSE
        DELETE FROM Rep.Tbl_BatchReceiver b WHERE b.Company = v_company AND b.RecNo = p_batch;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_DeleteBatch(boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_DeleteBatch(boolean, integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_DeleteBatch IS
    'Deletes the last batch record of a receiver (4024) or sender (4028) row. Called by the batch windows.';
