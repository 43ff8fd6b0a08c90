-- Settles a shop document by its settlement's lines: status 2 when they pay the total (with the
-- instalments' interest) exactly, 3 when less, 4 when more; the method and the settling user with it. With
-- p_only_settled the document is touched only when it is settled already (a line changed after
-- confirmation keeps its status true). Runs inside the settlement's own step ('Sal.StoreSettle').
CREATE OR REPLACE FUNCTION Sal.SP_Store_SetSettledStatus(p_company integer, p_user integer, p_id integer,
                                                          p_method integer, p_only_settled boolean DEFAULT false)
RETURNS smallint LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_total numeric;
    v_paid numeric;
    v_status smallint;
BEGIN
    SELECT d.SumTot + coalesce(s.ProfitAmount, 0), coalesce((SELECT sum(l.Amount) FROM Tbl_RecieveAndClearingDetails l
                                                             WHERE l.Company = s.Company AND l.Id_Head = s.Id), 0),
           d.IndexStatus
      INTO v_total, v_paid, v_status
      FROM Sal.Tbl_Store_HeadDocument d
      LEFT JOIN Tbl_RecieveAndClearing s ON s.Company = d.Company AND s.Id_StoreHead = d.Id
     WHERE d.Company = p_company AND d.Id = p_id;
    IF p_only_settled AND v_status < 2 THEN
        RETURN v_status;
    END IF;
    v_status := CASE WHEN v_paid = v_total THEN 2 WHEN v_paid < v_total THEN 3 ELSE 4 END;
    PERFORM Main.SP_SwitchRule('Sal.StoreSettle', true);
    UPDATE Sal.Tbl_Store_HeadDocument d
       SET IndexStatus = v_status, Id_RecieptMethod = coalesce(p_method, d.Id_RecieptMethod),
           SeconderID = coalesce(nullif(p_user, 0), d.SeconderID), ModifyDate = localtimestamp
     WHERE d.Company = p_company AND d.Id = p_id;
    PERFORM Main.SP_SwitchRule('Sal.StoreSettle', false);
    RETURN v_status;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SetSettledStatus(integer, integer, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_Store_SetSettledStatus IS
    'Gives a shop document its settled status from its settlement''s lines. Called by the settlement functions.';
