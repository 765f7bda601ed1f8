// Path search on battle block grids: the battle's own search (squared
// heuristic), the same search with an admissible octile policy (heap ties
// broken towards the end), and a
// generic graph library's A* with the octile heuristic over the same links
// and costs (no corner cutting), in the same run on the same queries.
//
//   ratio astar_octile_<grid>_<blocked>   octile policy / library A*
//   ratio astar_battle_<grid>_<blocked>   battle search / library A*
//
// Before the ratios, every query's octile path must cost what the library's
// does; the benchmark fails where one does not.
// Both sides run on the one thread, so the ratios set the thread's
// processor times side by side: other work on a shared machine, which
// would break into one side's turn and not the other's, does not count.
#include "BestRounds.h"
#include "battle/utils/algorithm/AStar.h"
#include "battle/utils/algorithm/Node.h"
#include "battle/utils/algorithm/Octile.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, double>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct Query {
    int sx, sy, ex, ey;
};

// One grid with its queries, as our search and as the library's graph.
struct Scenario {
    Scenario(int columns, int rows, int blockedPercent)
        : columns(columns), rows(rows), blocked(blockedPercent), grid(columns, rows)
    {
        std::mt19937 random(7919 + columns * 31 + blockedPercent);
        std::uniform_int_distribution<int> percent(0, 99);
        for (int i = 0; i < columns; ++i) {
            for (int j = 0; j < rows; ++j) {
                grid.setWalkable(i, j, percent(random) >= blockedPercent);
            }
        }
        grid.calculateLinks();
        graph = Graph(static_cast<size_t>(columns) * rows);
        for (int i = 0; i < columns; ++i) {
            for (int j = 0; j < rows; ++j) {
                for (const ALink& link : grid.linksOf(grid.getNode(i, j))) {
                    boost::add_edge(index(i, j), index(link.node->x, link.node->y), link.cost, graph);
                }
            }
        }
        // Queries between walkable cells far apart, so that searches do real work.
        std::uniform_int_distribution<int> column(0, columns - 1);
        std::uniform_int_distribution<int> row(0, rows - 1);
        while (queries.size() < 40) {
            Query q{column(random), row(random), column(random), row(random)};
            if (grid.getNode(q.sx, q.sy)->walkable && grid.getNode(q.ex, q.ey)->walkable &&
                std::abs(q.sx - q.ex) + std::abs(q.sy - q.ey) > (columns + rows) / 3) {
                queries.push_back(q);
            }
        }
        predecessors.resize(num_vertices(graph));
        distances.resize(num_vertices(graph));
        costs.resize(num_vertices(graph));
    }

    Vertex index(int i, int j) const { return static_cast<Vertex>(i) * rows + j; }

    std::string name() const
    {
        return std::to_string(columns) + "x" + std::to_string(rows) + "_" + std::to_string(blocked);
    }

    int columns;
    int rows;
    int blocked;
    AGrid grid;
    // runOurs sets its policy before each run.
    AStar search{&grid};
    Graph graph;
    std::vector<Query> queries;
    std::vector<Vertex> predecessors;
    std::vector<double> distances;
    std::vector<double> costs;
};

std::vector<std::unique_ptr<Scenario>>& scenarios()
{
    static std::vector<std::unique_ptr<Scenario>> all;
    if (all.empty()) {
        for (auto [columns, rows] : {std::pair{120, 72}, std::pair{256, 256}}) {
            for (int blocked : {0, 20, 35}) {
                all.push_back(std::make_unique<Scenario>(columns, rows, blocked));
            }
        }
    }
    return all;
}

// Runs every query once; returns the nodes expanded.
long runOurs(Scenario& s, const AStar::Policy& policy)
{
    s.search.setPolicy(policy);
    long expanded = 0;
    for (const Query& q : s.queries) {
        s.grid.setStartNode(q.sx, q.sy);
        s.grid.setEndNode(q.ex, q.ey);
        s.search.findPath();
        expanded += s.search.getExpandedCount();
    }
    return expanded;
}

struct FoundGoal {};

class GoalVisitor : public boost::default_astar_visitor {
public:
    GoalVisitor(Vertex goal, long* expanded) : goal(goal), expanded(expanded) {}
    void examine_vertex(Vertex v, const Graph&)
    {
        ++*expanded;
        if (v == goal) {
            throw FoundGoal();
        }
    }

private:
    Vertex goal;
    long* expanded;
};

class OctileHeuristic : public boost::astar_heuristic<Graph, double> {
public:
    OctileHeuristic(const Scenario& s, Vertex goal) : rows(s.rows), gx(goal / s.rows), gy(goal % s.rows) {}
    double operator()(Vertex v) const
    {
        return octileDistance(static_cast<double>(static_cast<long>(v / rows) - gx),
                              static_cast<double>(static_cast<long>(v % rows) - gy));
    }

private:
    long rows;
    long gx;
    long gy;
};

void searchLibrary(Scenario& s, const Query& q, long* expanded)
{
    const Vertex start = s.index(q.sx, q.sy);
    const Vertex goal = s.index(q.ex, q.ey);
    try {
        boost::astar_search(s.graph, start, OctileHeuristic(s, goal),
                            boost::predecessor_map(s.predecessors.data())
                                .distance_map(s.distances.data())
                                .rank_map(s.costs.data())
                                .visitor(GoalVisitor(goal, expanded)));
    } catch (const FoundGoal&) {
    }
}

long runLibrary(Scenario& s)
{
    long expanded = 0;
    for (const Query& q : s.queries) {
        searchLibrary(s, q, &expanded);
    }
    return expanded;
}

const AStar::Policy kBattle{};
const AStar::Policy kOctile{octile, true, true};

// The cost of the path of the last search.
double pathCost(AStar& search)
{
    const std::vector<ANode*>& path = *search.getPath();
    double cost = 0;
    for (size_t k = 1; k < path.size(); ++k) {
        const bool diagonal = path[k]->x != path[k - 1]->x && path[k]->y != path[k - 1]->y;
        cost += diagonal ? std::sqrt(2.0) : 1.0;
    }
    return cost;
}

// Whether the octile policy finds, for every query, a path as short as the
// library's: a ratio of searches that find different answers means nothing.
bool sameLengths(Scenario& s)
{
    s.search.setPolicy(kOctile);
    long expanded = 0;
    for (const Query& q : s.queries) {
        s.grid.setStartNode(q.sx, q.sy);
        s.grid.setEndNode(q.ex, q.ey);
        const double ours = s.search.findPath() ? pathCost(s.search) : INFINITY;
        searchLibrary(s, q, &expanded);
        const double library = s.distances[s.index(q.ex, q.ey)];
        if (!(std::fabs(ours - library) < 1e-9 || (std::isinf(ours) && library > 1e300))) {
            std::fprintf(stderr, "astar_octile_%s: (%d, %d) to (%d, %d) costs %.12f, the library's %.12f\n",
                         s.name().c_str(), q.sx, q.sy, q.ex, q.ey, ours, library);
            return false;
        }
    }
    return true;
}

void record(benchmark::State& state, const Scenario& s, long expanded)
{
    state.SetItemsProcessed(state.iterations() * static_cast<long>(s.queries.size()));
    state.counters["nodes_expanded_per_search"] = static_cast<double>(expanded) / s.queries.size();
    state.SetLabel(s.name());
}

void BM_BattleSearch(benchmark::State& state)
{
    Scenario& s = *scenarios()[state.range(0)];
    long expanded = 0;
    for (auto _ : state) {
        expanded = runOurs(s, kBattle);
    }
    record(state, s, expanded);
}

void BM_OctileSearch(benchmark::State& state)
{
    Scenario& s = *scenarios()[state.range(0)];
    long expanded = 0;
    for (auto _ : state) {
        expanded = runOurs(s, kOctile);
    }
    record(state, s, expanded);
}

void BM_LibrarySearch(benchmark::State& state)
{
    Scenario& s = *scenarios()[state.range(0)];
    long expanded = 0;
    for (auto _ : state) {
        expanded = runLibrary(s);
    }
    record(state, s, expanded);
}

BENCHMARK(BM_BattleSearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OctileSearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& scenario : scenarios()) {
        Scenario& s = *scenario;
        if (!sameLengths(s)) {
            return 1;
        }
        const std::vector<double> best = vela::bench::bestSeconds<vela::bench::ThreadClock>(
            {[&s] { runLibrary(s); }, [&s] { runOurs(s, kOctile); }, [&s] { runOurs(s, kBattle); }});
        std::printf("ratio astar_octile_%s %.3f\n", s.name().c_str(), best[1] / best[0]);
        std::printf("ratio astar_battle_%s %.3f\n", s.name().c_str(), best[2] / best[0]);
    }
    return 0;
}
