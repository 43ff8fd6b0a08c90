-- A note's due date against the date it was issued or received: a valid solar date after it. Refusals name
-- the row's field "date" (SQLSTATE TF001).
CREATE OR REPLACE FUNCTION Exr.SP_CheckNoteDueDate(p_date varchar, p_receipt varchar)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_date), false) THEN
        RAISE EXCEPTION 'تاریخ را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'date';
    ELSIF p_date < p_receipt THEN
        RAISE EXCEPTION 'تاریخ سفته نمی تواند کوچکتر از تاریخ رسید باشد.' USING ERRCODE = 'TF001', DETAIL = 'date';
    ELSIF p_date = p_receipt THEN
        RAISE EXCEPTION 'تاریخ سفته باید از تاریخ رسید بزرگتر باشد.' USING ERRCODE = 'TF001', DETAIL = 'date';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckNoteDueDate(varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckNoteDueDate IS
    'Refuses a note''s due date not after its receipt. Called by the opening notes'' rules.';
