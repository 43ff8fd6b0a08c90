-- The names replication gives the engine's objects, the same on both servers: a publication per company
-- and publication code on the sending server.
CREATE OR REPLACE FUNCTION Rep.Fun_PublicationName(p_company integer, p_publisher integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT format('tv_c%s_p%s', p_company, p_publisher)
$$;
COMMENT ON FUNCTION Rep.Fun_PublicationName IS
    'The name of the publication of a company''s publication code. Called by the replication functions.';
