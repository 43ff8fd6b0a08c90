-- A check of a document's save that fails on one line. The save functions receive the lines as a jsonb
-- array and name a line by its position in it, from 1; the document form moves its grid to that line and
-- shows the message. The code TL001 tells such a refusal from any other failure.
CREATE OR REPLACE FUNCTION Main.SP_RaiseLineError(p_line integer, p_message text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = p_message, DETAIL = p_line::text;
END $$;

COMMENT ON FUNCTION Main.SP_RaiseLineError IS
    'Refuses a document''s save because of one of its lines (its position in the lines array, from 1), with the message the document form shows on that line. Called by the save functions of documents.';
