-- A text without its line breaks: a formula's token list or description shown on one line.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DeleteEnter(p_text text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT translate(p_text, E'\r\n', '')
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_DeleteEnter IS
    'The text without its CR and LF characters. Read by dbo.View_Fee_ListBehoof.';
