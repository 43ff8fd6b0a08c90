-- Takes ticked cells of the list of documents with a basis into the session's row buffer: for each pair
-- (p_rows[i], p_services[i]) in order, a warehouse row of the customer (by code) in the fiscal year that the
-- list shows the user, and a service its attributes measure, a service row after the buffer's last with
-- what is still open (less what the buffer holds of that pair already), built on the warehouse row
-- (RecNoAdvert, IndexAdvert, AdvertNo its document number) and naming its item (MasterRNObject,
-- MasterAmount). A pair with nothing open adds no row. Unpriced: the window prices the rows from the
-- declarations. The save checks each row against the attributes again, under the warehouse row's lock.
-- Returns the rows added.
CREATE OR REPLACE FUNCTION Sal.SP_AttributeServiceIntoBuffer(p_process integer, p_form integer,
                                                             p_fiscal_year text, p_customer text,
                                                             p_rows integer[], p_services integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(Main.Fun_SessionCompany());
    v_row integer;
    v_count integer := 0;
    v_added integer;
    v_cell record;
BEGIN
    PERFORM Sal.SP_RequireProcessRight(p_process, p_form, 'insert', 'edit');
    IF cardinality(p_rows) IS DISTINCT FROM cardinality(p_services) THEN
        RAISE EXCEPTION 'rows and services differ in number' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT coalesce(max(t.Row), 0) INTO v_row FROM Sal.Tbl_TempExportation t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid();

    -- One cell at a time: a cell ticked twice sees what its first take put into the buffer.
    FOR v_cell IN SELECT c.r, c.s FROM unnest(p_rows, p_services) WITH ORDINALITY c(r, s, n) ORDER BY c.n LOOP
        INSERT INTO Sal.Tbl_TempExportation (
            Company, UserID, SessionPid, Row, Status, DIndexStatus, DRecNo, RecNoAdvert, IndexAdvert, AdvertNo,
            DRefServiceName, ServiceName, RNObject, CodeObject, NameObject, RNScruple, NameScruple, PriScruple,
            Qty, PriQty, IsGift, IsChange, SaveRecord, MasterRNObject, MasterAmount)
        SELECT v_actor.Company, v_actor.UserID, pg_backend_pid(), v_row + v_count + 1, 'موقت', 1, 0, l.DRecNo,
               l.IndexDocument, l.DocumentNo::text, 2, 'خدمات', s.RecNo, s.ServiceCode, s.ServiceName,
               nullif(s.RNScruple, 0), sc.NameScruple, nullif(s.RNScruple, 0), o.Open, o.Open, 0, 1, 1,
               l.RNObject, o.Open
          FROM Sal.Fun_AttributeServiceRows(p_fiscal_year, p_customer) l
          JOIN Sal.Tbl_DefineService s ON s.Company = v_actor.Company AND s.RecNo = v_cell.s
          LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = s.Company AND sc.RecNo = s.RNScruple
         CROSS JOIN LATERAL (
             SELECT (l.Services ->> v_cell.s::text)::numeric - coalesce(sum(t.Qty), 0) AS Open
               FROM Sal.Tbl_TempExportation t
              WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid()
                AND t.RecNoAdvert = v_cell.r AND t.IndexAdvert = l.IndexDocument AND t.DRefServiceName = 2
                AND t.RNObject = v_cell.s) o
         WHERE l.DRecNo = v_cell.r AND o.Open > 0;
        GET DIAGNOSTICS v_added = ROW_COUNT;
        v_count := v_count + v_added;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_AttributeServiceIntoBuffer(integer, integer, text, text, integer[], integer[])
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_AttributeServiceIntoBuffer(integer, integer, text, text, integer[], integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_AttributeServiceIntoBuffer IS
    'Takes ticked service cells of a customer''s warehouse rows, at what is open on each, into the session''s sale row buffer. Called by SaleListDocBase::fTakeCells (sales/documents/Unit_Sal_ListDocBase).';
